// Keys reach a layer's script object as calls of its key methods.
#include "engine/input/KeyPath.h"
#include "engine/nodes/Layer.h"
#include "engine/script/ScriptHost.h"

namespace engine {

namespace {

// The script method for a key code; null for codes the scripts do not get (3, the centre key,
// arrives as 4 from the dispatcher).
const char* keyMethodName(int keyCode) {
    switch (keyCode) {
    case kKeyBack: return "keyBackClicked";
    case kKeyMenu: return "keyMenuClicked";
    case kKeyEnter: return "keyEnterClicked";
    case kKeyLeft: return "keyLeftClicked";
    case kKeyUp: return "keyUpClicked";
    case kKeyRight: return "keyRightClicked";
    case kKeyDown: return "keyDownClicked";
    default: return nullptr;
    }
}

} // namespace

int ScriptHost::executeLayerKeypadEvent(Layer* layer, int keyCode) {
    if (const char* name = keyMethodName(keyCode)) executeObjectEvent(layer, name);
    return 1;
}

} // namespace engine
