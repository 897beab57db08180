#include "engine/script/ScriptVm.h"

#include "engine/base/ExitNow.h"
#include "engine/base/Log.h"
#include "engine/script/ScriptHost.h"

#include <js/Initialization.h>

#include <pthread.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {
enum class VmState { NotStarted, Running, ShutDown };
std::atomic<VmState> g_state{VmState::NotStarted};
pthread_t g_owner;

// A process that ends without calling shutDown still ends the host first when it ends on the
// owner thread: with a context alive, the library's own static destructors crash the exit.
// Another thread may not touch the context, which its owner may be running at this very moment
// (the JVM exits on a thread of its own): the process then ends at once with the status it was
// given, before those destructors run.
void shutDownAtExit(int status, void*) {
    if (g_state.load() != VmState::Running) return;
    if (pthread_equal(g_owner, pthread_self())) {
        ScriptVm::shutDown();
        return;
    }
    // Neither the engine log nor a stdio call that could wait: the owner thread may hold their
    // locks, in a write to a pipe that nobody reads, and this exit must not wait for it.
    exitNow(status, "script: the process ends on another thread while the script host is alive; ending at once");
}
} // namespace

bool ScriptVm::initialise() {
    if (g_state.load() == VmState::Running) return true;
    if (g_state.load() == VmState::ShutDown) {
        engine::log("script: the script engine was shut down and cannot start again in this process");
        return false;
    }
    if (!JS_Init()) {
        engine::log("script: JS_Init failed");
        return false;
    }
    g_owner = pthread_self();
    g_state.store(VmState::Running);
    on_exit(shutDownAtExit, nullptr);
    return true;
}

void ScriptVm::shutDown() {
    if (g_state.load() != VmState::Running) return;
    ScriptHost::destroyInstance();
    JS_ShutDown();
    g_state.store(VmState::ShutDown);
}

bool ScriptVm::isInitialised() { return g_state.load() == VmState::Running; }

} // namespace engine
