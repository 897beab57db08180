#pragma once

#include "engine/script_support/ScriptEngineProtocol.h"

#include <jsapi.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace script {
class BindingLayer;
class ClassStorage;
} // namespace script

// The script host: one SpiderMonkey context with its global object, the binding layer that pairs
// native objects with script objects, and the table of compiled scripts. It is the engine's
// JavaScript script engine (type 2). A singleton; everything runs on the render thread.
//
// Start-up adds the binding-registration callbacks, then start() makes the context and runs them
// in order; the host becomes the engine's current script engine only when it is installed in the
// script-engine manager.
class ScriptHost : public ScriptEngineProtocol {
public:
    // A binding-registration callback: defines script classes and functions on the global.
    using RegisterCallback = void (*)(JSContext* cx, JS::HandleObject global);

    // The host, created (not started) on first use.
    static ScriptHost* getInstance();
    // The host if one exists, else null; never creates it.
    static ScriptHost* existingInstance();
    // Destroys the host: through the script-engine manager when it is installed there, directly
    // otherwise. Does nothing when there is none.
    static void destroyInstance();
    // Stops every script of the host from now until the process ends: a running one (even one
    // stuck in a loop) ends uncatchably at its next interrupt check, a later one as it starts.
    // Callable from any thread; the desktop host calls it when it is asked to end.
    static void stopAllScripts();
    // True once stopAllScripts was called: a script that failed since may only have been stopped.
    static bool scriptsStopped();

    ~ScriptHost() override;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Adds a callback that start() runs, after those added before it.
    void addRegisterCallback(RegisterCallback callback);
    // Makes the runtime, context and global object (with `engine`, `require`, `executeScript`)
    // and runs the registration callbacks in the order added. A started host starts afresh: every
    // script object, proxy and compiled script of the old context goes. False when the script
    // engine cannot start (the reason is logged).
    bool start();
    // Ends the context: proxies (script-held references are given back), type records, compiled
    // scripts, the global object and the context go. The callbacks stay for the next start().
    void cleanup();
    // True between start() and cleanup().
    bool isStarted() const { return m_cx != nullptr; }

    // The context; null when not started.
    JSContext* getGlobalContext() const { return m_cx; }
    // The global object; null when not started.
    JSObject* getGlobalObject() const;
    // The global `engine` namespace object that holds the engine's script classes.
    JSObject* getNamespaceObject() const;
    // The binding layer; null when not started.
    script::BindingLayer* bindings() const { return m_bindings.get(); }

    // Reads the script at `path` through the crypt read (flags 3), compiles it and runs it
    // against `global` (null: the host's own). A path starting with "/" is used as it is, any
    // other is looked up in the search paths. False for a null path, a missing file, a compile
    // error or an exception (the error reporter logs the last two). `cx` null means the host's.
    bool runScript(const char* path, JS::HandleObject global = nullptr, JSContext* cx = nullptr);
    // Compiles and runs `code` as a script named `filename`; its completion value goes to
    // `result`. False on a compile error or an exception, both reported.
    bool evaluateString(const char* code, JS::MutableHandleValue result, const char* filename = "(string)");
    // The script compiled under `path` by runScript, or null.
    JSScript* getCompiledScript(const std::string& path) const;
    // Number of compiled scripts kept.
    std::size_t compiledScriptCount() const { return m_compiledScripts.size(); }

    // The error reporter: takes the pending exception off `cx` (null: the host's context) and
    // writes its file, line and message to the engine log. Does nothing when none is pending.
    void reportPendingException(JSContext* cx = nullptr);
    // Forces a full garbage collection (tests and benchmarks use it to show nothing dangles).
    void collectGarbage();

    // The owner-call step: when `owner` has a property `name` whose value is not undefined, calls
    // it as a method of `owner` inside its realm with `args`. A failed call goes through the error
    // reporter, leaving no pending exception. True when a function was called without an error.
    // `caller` names the native operation that calls, for error lines without a script location.
    bool callOwnerMethod(JS::HandleObject owner, const char* name, const JS::HandleValueArray& args,
                         const char* caller);

    // ---- the script-engine protocol ----
    ScriptType getScriptType() override { return kScriptTypeJavascript; }
    void removeScriptObjectByObject(Ref* object) override;
    // 0 when the code ran without an error, 1 otherwise.
    int executeString(const char* code) override;
    // 0 when runScript succeeded, 1 otherwise.
    int executeScriptFile(const char* filename) override;
    // Calls the global function `functionName`; its result as an integer, 0 when it is missing,
    // fails or gives no number.
    int executeGlobalFunction(const char* functionName) override;
    // Calls the method `name` of the script object paired with `object` with the argument 1:
    // 1 when there is such a script object (whatever the call did), 0 when there is none.
    int executeObjectEvent(Ref* object, const char* name) override;
    // Calls the script object's own "onEnter", "onExit", "onEnterTransitionDidFinish",
    // "onExitTransitionDidStart" or "cleanup" (by `action`) when it has one. 1 when called.
    int executeNodeEvent(Node* node, int action) override;
    // Calls the item's script tap handler with the item. 1 when called.
    int executeMenuItemEvent(MenuItem* item) override;
    // Calls the action's script function with the target's script object. 1 when called.
    int executeCallFuncActionEvent(CallFunc* action, Ref* target) override;
    // Calls the node script object's "update" with `dt` (seconds). 1 when called.
    int executeSchedule(Node* node, float dt) override;
    // Calls the layer script object's "onTouchBegan", "onTouchMoved", "onTouchEnded" or
    // "onTouchCancelled" with the touch; for a touch-began, 1 when the script answered truthy.
    int executeLayerTouchEvent(Layer* layer, int eventType, Touch* touch) override;
    // Hands key codes 1, 2, 4 and 5 to 8 to the layer script object's "keyBackClicked",
    // "keyMenuClicked", "keyEnterClicked", "keyLeftClicked", "keyUpClicked", "keyRightClicked"
    // and "keyDownClicked" through executeObjectEvent. Always 1.
    int executeLayerKeypadEvent(Layer* layer, int keyCode) override;

private:
    ScriptHost();
    bool createContext();
    bool defineGlobals();
    // The realm-entered call of a script function value on the host's context.
    // `caller` and `name` place an error that has no script location (see reportCallFailure).
    bool callFunctionValue(JS::HandleObject thisObject, JS::HandleValue function, const JS::HandleValueArray& args,
                           JS::MutableHandleValue result, const char* caller, const char* name);
    // The error reporter for a call that native code (`caller`, a script-engine protocol
    // operation) made into `callee` under `name`: an error without a script location of its own
    // is placed at the script function's first line, or named after the callee and `caller`.
    void reportCallFailure(JS::HandleValue callee, const char* caller, const char* name);
    // The error reporter's body; `caller` null: no place stands in for a missing location.
    void reportException(JSContext* cx, JS::HandleValue callee, const char* caller, const char* name);
    // The script object paired with a native Ref, or null (never creates one).
    JSObject* existingScriptObject(const Ref* native) const;
    // A pinned property key for a method name, cached: names come from a small fixed set.
    jsid methodKey(const char* name);
    static void onNativeDestroyed(Ref* dying);

    JSContext* m_cx = nullptr;
    JS::Realm* m_previousRealm = nullptr; // the realm before the host entered its global's (none)
    bool m_realmEntered = false;
    std::unique_ptr<JS::PersistentRootedObject> m_global;
    std::unique_ptr<JS::PersistentRootedObject> m_namespace;
    std::unique_ptr<script::BindingLayer> m_bindings;
    // Destroyed after the context: its last garbage collection still reads the objects' classes.
    std::unique_ptr<script::ClassStorage> m_classes;
    std::map<std::string, std::unique_ptr<JS::PersistentRootedScript>> m_compiledScripts;
    std::map<std::string, jsid, std::less<>> m_methodKeys; // pinned atoms: never collected
    std::vector<RegisterCallback> m_callbacks;
    int m_runDepth = 0; // runScript calls in progress; promise jobs run when the outermost ends
};

} // namespace engine
