// The script class ArmatureAnimationCallback: the receiver of movement events. A receiver made by
// a script belongs to its script object: the binding layer deletes it when the script host ends,
// when it gives back the references that scripts hold.
#include "armature/nodes/Armature.h"
#include "armature/nodes/ArmatureAnimationCallback.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// No arguments; the receiver starts without a target.
bool constructCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    if (!args.isConstructing())
        return finishConstruction(cx, args, typeIdOf<ArmatureAnimationCallback>(), nullptr);
    auto* receiver = new ArmatureAnimationCallback();
    if (!finishConstruction(cx, args, typeIdOf<ArmatureAnimationCallback>(), proxyKey(receiver))) {
        delete receiver;
        return false;
    }
    proxyOf(&args.rval().toObject())->deleteWithHost = [](void* native) {
        delete static_cast<ArmatureAnimationCallback*>(native);
    };
    return true;
}

VORLAP_DECLARE_SIGNATURE(constructCallback, "()");

const FunctionEntry kCallbackMethods[] = {
    {"setTarget", method<&ArmatureAnimationCallback::setTarget>, 1},
    {"getArmature", method<&ArmatureAnimationCallback::getArmature>, 0},
    {"getEventType", method<&ArmatureAnimationCallback::getEventType>, 0},
    {"getMovementID", method<&ArmatureAnimationCallback::getMovementID>, 0},
    {"onMovementEvent", method<&ArmatureAnimationCallback::onMovementEvent>, 3},
};

} // namespace

bool defineCallbackClass(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<ArmatureAnimationCallback>("ArmatureAnimationCallback", "armature")
               .constructor(constructCallback)
               .methods(kCallbackMethods)
               .define(cx, ns) != nullptr;
}

} // namespace Kelvra::KvArmature::script
