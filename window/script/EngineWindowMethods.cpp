// The window methods of the engine's script classes: a node's frame, menu items' command ids,
// menus' lookup by command and modal layers.
#include "window/script/WndScript.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"

namespace engine::script {

// doModal's parent: a script object bound to a native node. Unlike other object arguments, one
// that is not is reported as "Error processing arguments", with the other conversions.
struct ModalParent {
    Node* node = nullptr;
};
template <>
struct ArgConversion<ModalParent> {
    using Storage = ModalParent;
    static constexpr bool kIsObject = false;
    static bool from(JSContext*, JS::HandleValue v, Storage* out) {
        out->node = nativeOf<Node>(v);
        return out->node != nullptr;
    }
    static Storage& pass(Storage& s) { return s; }
};

} // namespace engine::script

namespace {

using namespace engine;
using namespace engine::script;

// The z-order of a modal layer when the script gives none.
constexpr int kModalZOrder = 10;

int doModal(Layer* self, ModalParent parent, int z) { return self->doModal(parent.node, z); }

const FunctionEntry kNodeWindowMethods[] = {
    {"getParentFrame", method<&Node::getParentFrame>, 0},
};
const FunctionEntry kMenuItemWindowMethods[] = {
    {"getCommand", method<&MenuItem::getCommand>, 0},
    {"setCommand", method<&MenuItem::setCommand>, 1},
};
const FunctionEntry kMenuWindowMethods[] = {
    {"getChildByCmd", method<&Menu::getChildByCmd>, 1},
};
const FunctionEntry kLayerWindowMethods[] = {
    {"doModal", methodOf<&doModal, kModalZOrder>, 1},
    {"EndDialog", method<&Layer::EndDialog>, 1},
};

} // namespace

bool addWindowMethodsToEngineClasses(JSContext* cx) {
    return addMethods<Node>(cx, kNodeWindowMethods) && addMethods<MenuItem>(cx, kMenuItemWindowMethods) &&
           addMethods<Menu>(cx, kMenuWindowMethods) && addMethods<Layer>(cx, kLayerWindowMethods);
}
