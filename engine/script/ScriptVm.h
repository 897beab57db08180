#pragma once

namespace engine {

// The process-wide state of the script engine library. It can be set up once and shut down once
// per process: the library refuses to start again after JS_ShutDown, and it crashes at exit when a
// context is still alive then. The script host initialises it on its first start; whoever ends
// the process (the desktop host, a test's global environment) shuts it down after the host is gone,
// on the thread that owns the host.
class ScriptVm {
public:
    // Calls JS_Init the first time; true when the library is usable (false after shutDown). The
    // calling thread becomes the owner of the script engine.
    static bool initialise();
    // Destroys the script host if one exists, then calls JS_ShutDown. Later calls do nothing.
    // Call it on the owner thread.
    static void shutDown();
    // True between a successful initialise and shutDown.
    static bool isInitialised();
};

} // namespace engine
