// The game host's key path: eight platform keys become the game's key codes, the key dispatcher
// hands them to every key delegate, and a layer with a script key handler passes them on to the
// script engine.
#include "engine/director/Director.h"
#include "engine/input/KeyPath.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

namespace engine {

int keyCodeForPlatformKey(int androidKeyCode) {
    switch (androidKeyCode) {
    case kPlatformKeyBack: return kKeyBack;
    case kPlatformKeyMenu: return kKeyMenu;
    case kPlatformKeyDpadCenter: return kKeyCentre;
    case kPlatformKeyEnter: return kKeyEnter;
    case kPlatformKeyDpadLeft: return kKeyLeft;
    case kPlatformKeyDpadUp: return kKeyUp;
    case kPlatformKeyDpadRight: return kKeyRight;
    case kPlatformKeyDpadDown: return kKeyDown;
    default: return 0;
    }
}

bool dispatchPlatformKey(int androidKeyCode) {
    const int code = keyCodeForPlatformKey(androidKeyCode);
    if (code == 0) return false;
    return Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(code);
}

bool KeypadDispatcher::dispatchKeypadMSG(int code) {
    m_dispatching = true;
    // Registrations change only after the walk, so the list stays as it is while it runs.
    for (const Entry& entry : m_delegates) {
        KeypadDelegate* delegate = entry.delegate;
        switch (code) {
        case kKeyBack: delegate->keyBackClicked(); break;
        case kKeyMenu: delegate->keyMenuClicked(); break;
        case kKeyCentre:
        case kKeyEnter: delegate->keyEnterClicked(); break;
        case kKeyLeft:
        case kKeyUp:
        case kKeyRight:
        case kKeyDown: delegate->keyArrowClicked(code); break;
        default: break;
        }
    }
    m_dispatching = false;
    std::vector<KeypadDelegate*> toRemove;
    toRemove.swap(m_toRemove);
    std::vector<KeypadDelegate*> toAdd;
    toAdd.swap(m_toAdd);
    for (KeypadDelegate* delegate : toRemove) forceRemoveDelegate(delegate);
    for (KeypadDelegate* delegate : toAdd) forceAddDelegate(delegate);
    return true;
}

namespace {
void sendScriptKey(Layer* layer, int code) {
    if (!layer->getScriptKeypadHandler()) return;
    if (ScriptEngineProtocol* engine = currentScriptEngine()) engine->executeLayerKeypadEvent(layer, code);
}
} // namespace

void Layer::keyBackClicked() { sendScriptKey(this, kKeyBack); }

void Layer::keyMenuClicked() { sendScriptKey(this, kKeyMenu); }

// Centre and enter both reach the script as enter.
void Layer::keyEnterClicked() { sendScriptKey(this, kKeyEnter); }

void Layer::keyArrowClicked(int code) { sendScriptKey(this, code); }

} // namespace engine
