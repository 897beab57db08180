#include "engine/script/ScriptVm.h"

#include "engine/base/Log.h"
#include "engine/script/ScriptHost.h"

#include <js/Initialization.h>

#include <cstdlib>

namespace engine {

namespace {
enum class VmState { NotStarted, Running, ShutDown };
VmState g_state = VmState::NotStarted;

// A process that ends without calling shutDown still ends the host first: with a context alive,
// the library's own static destructors crash the exit.
void shutDownAtExit() { ScriptVm::shutDown(); }
} // namespace

bool ScriptVm::initialise() {
    if (g_state == VmState::Running) return true;
    if (g_state == VmState::ShutDown) {
        engine::log("script: the script engine was shut down and cannot start again in this process");
        return false;
    }
    if (!JS_Init()) {
        engine::log("script: JS_Init failed");
        return false;
    }
    g_state = VmState::Running;
    std::atexit(shutDownAtExit);
    return true;
}

void ScriptVm::shutDown() {
    if (g_state != VmState::Running) return;
    ScriptHost::destroyInstance();
    JS_ShutDown();
    g_state = VmState::ShutDown;
}

bool ScriptVm::isInitialised() { return g_state == VmState::Running; }

} // namespace engine
