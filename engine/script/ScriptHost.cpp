/*
 * Runs the script engine's context and global object and carries calls both ways between the
 * engine and its scripts. start() drops an earlier context, builds a new one, defines the globals
 * and runs the registration callbacks; cleanup() takes it down in a fixed order. Engine events
 * come in through the execute methods, which find the script object paired with the native one,
 * call its method or stored handler and answer with a number. Script errors end in
 * reportException, which logs and clears them. A stop may come from another thread, hence the
 * atomic flags and the lock around the context pointer.
 */
#include "engine/script/ScriptHost.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Touch.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/BoundObject.h"
#include "engine/script/CallLocation.h"
#include "engine/script/ClassStorage.h"
#include "engine/script/Conversions.h"
#include "engine/script/HostGlobals.h"
#include "engine/script/ScriptVm.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/CompileOptions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/friend/ErrorMessages.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/Realm.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <js/Warnings.h>
#include <jsfriendapi.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

ScriptHost* g_host = nullptr;

// Stopping scripts comes from another thread: the context to interrupt is read under this lock,
// and a context leaves it before it is destroyed.
std::mutex g_interruptMutex;
JSContext* g_interruptible = nullptr;
// Once set it stays set: a context created later is interrupted from its start as well.
std::atomic<bool> g_scriptsStopped{false};
std::atomic<bool> g_stopLogged{false};

// Returning false ends the running script without an exception its code could catch (the script
// engine then warns, below). Asking again at once stops the next script too, before it can start
// a loop of its own.
bool onInterrupt(JSContext* cx) {
    if (!g_scriptsStopped.load()) return true;
    JS_RequestInterruptCallback(cx);
    return false;
}

const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

void logReport(const char* kind, JSErrorReport* report, const char* message, const std::string& place = {}) {
    if (!message) message = "(no message)";
    if (report && report->filename)
        engine::log("%s%s:%u:%s", kind, report->filename, report->lineno, message);
    else if (!place.empty())
        engine::log("%s%s:%s", kind, place.c_str(), message);
    else
        engine::log("%s(unknown):0:%s", kind, message);
}

// The script engine words the end of a script that an interrupt callback stopped as a timeout.
// When the host stopped it, the first such line says so instead, with the place the script had
// reached; the scripts stopped after it (callbacks as the run ends) say nothing.
void reportWarning(JSContext*, JSErrorReport* report) {
    if (report && report->errorNumber == JSMSG_TERMINATED && g_scriptsStopped.load()) {
        if (!g_stopLogged.exchange(true)) logReport("script: ", report, "stopped because the run is ending");
        return;
    }
    logReport("warning: ", report, report ? report->message().c_str() : nullptr);
}

// How deep scripts may take the native stack of the calling thread, in bytes. Without a quota a
// runaway recursion overflows the stack of a small thread (a Java thread has 1 MB) and ends the
// process; with one it is a script error. The rest is headroom for the native code that runs
// between script frames: bindings, engine calls, the error reporter.
std::size_t nativeStackQuota() {
    constexpr std::size_t kFallbackStack = 1024 * 1024;
    std::size_t size = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    // The size is still 0 when the thread's attributes could not be read.
    if (size == 0) size = kFallbackStack;
    // An eighth of the stack is kept back, but at least 128 KB: 8 MB leaves scripts 7 MB, and 1 MB
    // leaves 896 KB. A stack of 256 KB or less is split in half instead, so the subtraction can
    // neither wrap below zero nor leave scripts next to nothing.
    const std::size_t headroom = std::max<std::size_t>(size / 8, 128 * 1024);
    return size > 2 * headroom ? size - headroom : size / 2;
}

} // namespace

ScriptHost* ScriptHost::getInstance() {
    if (!g_host) g_host = new ScriptHost();
    return g_host;
}

ScriptHost* ScriptHost::existingInstance() { return g_host; }

void ScriptHost::destroyInstance() {
    if (!g_host) return;
    // A host that the manager holds as its current engine is removed through the manager; deleting
    // it here would leave the manager with a dangling pointer.
    if (currentScriptEngine() == g_host)
        ScriptEngineManager::sharedManager()->removeScriptEngine();
    else
        delete g_host;
}

void ScriptHost::stopAllScripts() {
    // The flag is set before the context is looked up, while createContext() publishes the context
    // before it reads the flag. Whichever thread comes first, at least one of them requests the
    // interrupt, so a stop during a start is not lost.
    g_scriptsStopped.store(true);
    std::lock_guard<std::mutex> lock(g_interruptMutex);
    if (g_interruptible) JS_RequestInterruptCallback(g_interruptible);
}

bool ScriptHost::scriptsStopped() { return g_scriptsStopped.load(); }

ScriptHost::ScriptHost() = default;

ScriptHost::~ScriptHost() {
    // g_host still points here during the cleanup, so native objects that die in it can reach the
    // bindings through onNativeDestroyed().
    cleanup();
    if (g_host == this) g_host = nullptr;
}

// Callbacks outlive cleanup(), so each start() runs them again on its new global, in the order
// they were added. One added after a start waits for the next start, one added twice runs twice,
// and null is ignored.
void ScriptHost::addRegisterCallback(RegisterCallback callback) {
    if (callback) m_callbacks.push_back(callback);
}

bool ScriptHost::start() {
    if (!ScriptVm::initialise()) return false;
    // Starting a running host is a restart: the old context and its script state are dropped
    // first.
    cleanup();
    if (!createContext() || !defineGlobals()) {
        reportPendingException();
        engine::log("script: the script host could not start");
        cleanup();
        return false;
    }
    // Set before the registrations, so that a native object paired by one of them is already
    // watched.
    Ref::setDestructionObserver(&ScriptHost::onNativeDestroyed);
    JS::RootedObject global(m_cx, *m_global);
    for (RegisterCallback callback : m_callbacks) {
        callback(m_cx, global);
        // A registration that failed leaves its error for the log, not for the next script.
        reportPendingException();
    }
    // A failed registration does not stop the later ones, nor does it make the start fail.
    return true;
}

// A failure leaves the partly built state in place: start() reports a pending exception and then
// calls cleanup(), which copes with members that were never set.
bool ScriptHost::createContext() {
    m_cx = JS_NewContext(JS::DefaultHeapMaxBytes);
    if (!m_cx) {
        engine::log("script: JS_NewContext failed");
        return false;
    }
    // Set before any code runs: the script engine allows it only then.
    JS_SetNativeStackQuota(m_cx, nativeStackQuota());
    // The internal queue holds promise jobs until js::RunJobs drains it. It has to be set up
    // before the self-hosted code is initialised.
    if (!js::UseInternalJobQueues(m_cx) || !JS::InitSelfHostedCode(m_cx)) {
        engine::log("script: the script engine's built-in code did not initialise");
        return false;
    }
    JS::SetWarningReporter(m_cx, reportWarning);
    JS_AddInterruptCallback(m_cx, onInterrupt);
    {
        std::lock_guard<std::mutex> lock(g_interruptMutex);
        g_interruptible = m_cx;
    }
    if (g_scriptsStopped.load()) JS_RequestInterruptCallback(m_cx);

    JS::RealmOptions options;
    JS::RootedObject global(m_cx, JS_NewGlobalObject(m_cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) return false;
    // The host stays in its global's realm; calls into other objects enter theirs for the call.
    m_previousRealm = JS::EnterRealm(m_cx, global);
    // A fresh context has no current realm, so the previous realm is null and cannot tell whether
    // one was entered; this flag tells cleanup().
    m_realmEntered = true;
    if (!JS::InitRealmStandardClasses(m_cx)) return false;
    m_global = std::make_unique<JS::PersistentRootedObject>(m_cx, global);
    m_classes = std::make_unique<script::ClassStorage>();
    // The binding layer refers to the class storage, so it is made after it and dropped before it.
    m_bindings = std::make_unique<script::BindingLayer>(m_cx, *m_classes);
    return true;
}

bool ScriptHost::defineGlobals() {
    JS::RootedObject global(m_cx, *m_global);
    JS::RootedObject ns(m_cx);
    if (!script::defineHostGlobals(m_cx, global, &ns)) return false;
    m_namespace = std::make_unique<JS::PersistentRootedObject>(m_cx, ns);
    return true;
}

// Does nothing without a context, so it may be called repeatedly. What is rooted in the context
// must be released before JS_DestroyContext, which fixes most of the order below.
void ScriptHost::cleanup() {
    if (!m_cx) return;
    if (JS_IsExceptionPending(m_cx)) JS_ClearPendingException(m_cx);
    // Comes first, while the context, the realm and the destruction observer are still in place:
    // letting go of script-held references can destroy native objects, which then report back to
    // the bindings.
    if (m_bindings) m_bindings->clear();
    m_bindings.reset();
    Ref::setDestructionObserver(nullptr);
    m_compiledScripts.clear();
    // The cached keys name atoms of this context and would be meaningless in the next one.
    m_methodKeys.clear();
    m_namespace.reset();
    m_global.reset();
    if (m_realmEntered) JS::LeaveRealm(m_cx, m_previousRealm);
    m_realmEntered = false;
    m_previousRealm = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_interruptMutex);
        if (g_interruptible == m_cx) g_interruptible = nullptr;
    }
    JS_DestroyContext(m_cx);
    m_cx = nullptr;
    // Freed after the context, whose destruction finalises the remaining script objects; a JSClass
    // must outlive the objects made with it.
    m_classes.reset();
}

// Null before a start. The caller has to root the result before doing anything that can collect
// garbage, since the collector may move the object.
JSObject* ScriptHost::getGlobalObject() const { return m_global ? m_global->get() : nullptr; }

JSObject* ScriptHost::getNamespaceObject() const { return m_namespace ? m_namespace->get() : nullptr; }

JSScript* ScriptHost::getCompiledScript(const std::string& path) const {
    auto it = m_compiledScripts.find(path);
    return it == m_compiledScripts.end() ? nullptr : it->second->get();
}

void ScriptHost::reportPendingException(JSContext* cx) { reportException(cx, JS::UndefinedHandleValue, nullptr, nullptr); }

void ScriptHost::reportCallFailure(JS::HandleValue callee, const char* caller, const char* name) {
    reportException(m_cx, callee, caller, name);
}

// A null `cx` means the host's own context. With no exception pending it does nothing, so it can
// follow any failure, including a script ended by the interrupt, which leaves none.
void ScriptHost::reportException(JSContext* cx, JS::HandleValue callee, const char* caller, const char* name) {
    if (!cx) cx = m_cx;
    if (!cx || !JS_IsExceptionPending(cx)) return;
    JS::ExceptionStack exception(cx);
    // Taking the exception also clears it from the context, so that describing it does not run
    // with an error already pending.
    if (!JS::StealPendingExceptionStack(cx, &exception)) {
        JS_ClearPendingException(cx);
        engine::log("(unknown):0:an exception that could not be read");
        return;
    }
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, exception, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        engine::log("(unknown):0:an exception that could not be described");
        return;
    }
    JSErrorReport* report = builder.report();
    // An error raised before any script frame ran (a native method refusing its arguments, a value
    // that is no function) has no location: the call's own place stands in.
    std::string place;
    if (caller && !(report && report->filename)) place = script::callLocation(cx, callee, caller, name);
    logReport("", report, builder.toStringResult().c_str(), place);
    // Describing the exception may run script code (a toString) that throws in turn.
    if (JS_IsExceptionPending(cx)) JS_ClearPendingException(cx);
}

void ScriptHost::collectGarbage() {
    if (m_cx) JS_GC(m_cx);
}

bool ScriptHost::evaluateString(const char* code, JS::MutableHandleValue result, const char* filename) {
    if (!m_cx || !code) return false;
    JS::CompileOptions options(m_cx);
    options.setFileAndLine(filename, 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    // Borrowed means the script engine neither copies nor frees `code`, which must stay valid
    // until the evaluation returns.
    if (!source.init(m_cx, code, std::strlen(code), JS::SourceOwnership::Borrowed) ||
        !JS::Evaluate(m_cx, options, source, result)) {
        reportPendingException();
        return false;
    }
    // Runs the promise jobs the script queued. A script that failed skips this, and
    // callFunctionValue() does not do it either, so jobs queued by an event handler are still
    // waiting when it returns.
    js::RunJobs(m_cx);
    return true;
}

// Needs a started host; the event methods below test m_cx first. With a null `thisObject` the call
// is made in the host global's realm. A failure is already logged when this returns false, so
// callers have nothing to report.
bool ScriptHost::callFunctionValue(JS::HandleObject thisObject, JS::HandleValue function,
                                   const JS::HandleValueArray& args, JS::MutableHandleValue result, const char* caller,
                                   const char* name) {
    JSAutoRealm realm(m_cx, thisObject ? thisObject.get() : m_global->get());
    if (JS::Call(m_cx, thisObject, function, args, result)) return true;
    reportCallFailure(function, caller, name);
    return false;
}

// Only looks and never makes a script object, so an event for a native object without one ends
// after a single lookup.
JSObject* ScriptHost::existingScriptObject(const Ref* native) const {
    if (!m_bindings || !native) return nullptr;
    script::Proxy* proxy = m_bindings->proxies().find(native);
    return proxy ? proxy->scriptObject.get() : nullptr;
}

jsid ScriptHost::methodKey(const char* name) {
    auto it = m_methodKeys.find(std::string_view(name));
    if (it != m_methodKeys.end()) return it->second;
    // A pinned atom is neither collected nor moved while the context lives, so its key can be
    // cached without a root. On failure nothing is cached and the void key is returned, so a later
    // call tries again.
    JSString* atom = JS_AtomizeAndPinString(m_cx, name);
    if (!atom) return JS::PropertyKey::Void();
    jsid key = JS::PropertyKey::fromPinnedString(atom);
    m_methodKeys.emplace(name, key);
    return key;
}

// Has no host of its own and goes through g_host; it does nothing once cleanup() has dropped the
// bindings.
void ScriptHost::onNativeDestroyed(Ref* dying) {
    if (g_host && g_host->m_bindings) g_host->m_bindings->forget(dying);
}

// ---- the script-engine protocol ----

void ScriptHost::removeScriptObjectByObject(Ref* object) {
    if (m_bindings && object) m_bindings->forget(object);
}

// Zero means success here, the reverse of evaluateString(). The script's own value is discarded.
int ScriptHost::executeString(const char* code) {
    if (!m_cx) return 1;
    JS::RootedValue result(m_cx);
    return evaluateString(code, &result) ? 0 : 1;
}

int ScriptHost::executeScriptFile(const char* filename) { return runScript(filename) ? 0 : 1; }

int ScriptHost::executeGlobalFunction(const char* functionName) {
    if (!m_cx || !functionName) return 0;
    JS::RootedObject global(m_cx, *m_global);
    JS::RootedValue function(m_cx), result(m_cx);
    if (!JS_GetProperty(m_cx, global, functionName, &function)) {
        reportPendingException();
        return 0;
    }
    // A missing global, or one that is not a function, gives 0 without a log line.
    if (!function.isObject() || !JS_ObjectIsFunction(&function.toObject())) return 0;
    if (!callFunctionValue(global, function, JS::HandleValueArray::empty(), &result, "executeGlobalFunction",
                           functionName))
        return 0;
    int32_t number = 0;
    // Only a number counts: 2.9 gives 2, while "12", true and NaN give 0. The caller cannot tell a
    // returned 0 from a failed call.
    if (!result.isNumber() || !script::toInt32(m_cx, result, &number)) return 0;
    return number;
}

int ScriptHost::executeNodeEvent(Node* node, int action) {
    // The position in this list is the action number: 0 calls onEnter, 4 calls cleanup, and -1 or
    // 5 is refused. Reordering the names would send events to the wrong methods.
    static const char* const kNames[] = {"onEnter", "onExit", "onEnterTransitionDidFinish", "onExitTransitionDidStart",
                                         "cleanup"};
    if (!m_cx || action < 0 || action >= int(sizeof(kNames) / sizeof(kNames[0]))) return 0;
    JS::RootedObject owner(m_cx, existingScriptObject(node));
    if (!owner) return 0;
    return callOwnerMethod(owner, kNames[action], JS::HandleValueArray::empty(), "executeNodeEvent") ? 1 : 0;
}

int ScriptHost::executeMenuItemEvent(MenuItem* item) {
    if (!m_cx) return 0;
    JS::RootedObject itemObject(m_cx, existingScriptObject(item));
    if (!itemObject) return 0;
    // Handler, target and item are held in local roots, so a handler that destroys its own item,
    // which clears these slots, can still run to its end.
    JS::RootedValue handler(m_cx, JS::GetReservedSlot(itemObject, script::kSlotHandler));
    if (!handler.isObject()) return 0;
    JS::RootedValue target(m_cx, JS::GetReservedSlot(itemObject, script::kSlotHandlerTarget));
    JS::RootedObject thisObject(m_cx, target.isObject() ? &target.toObject() : nullptr);
    JS::RootedValue argument(m_cx, JS::ObjectValue(*itemObject)), result(m_cx);
    callFunctionValue(thisObject, handler, JS::HandleValueArray(argument), &result, "executeMenuItemEvent",
                      "the menu item's handler");
    // Says that a handler was found, not that it succeeded: one that throws is logged and still
    // gives 1.
    return 1;
}

int ScriptHost::executeCallFuncActionEvent(CallFunc* action, Ref* target) {
    if (!m_cx) return 0;
    JS::RootedObject actionObject(m_cx, existingScriptObject(action));
    if (!actionObject) return 0;
    JS::RootedValue handler(m_cx, JS::GetReservedSlot(actionObject, script::kSlotHandler));
    if (!handler.isObject()) return 0;
    // Two targets meet here: the one stored in the slot becomes `this`, and the one the action
    // runs on becomes the argument, or null when it has no script object.
    JS::RootedValue thisValue(m_cx, JS::GetReservedSlot(actionObject, script::kSlotHandlerTarget));
    JS::RootedObject thisObject(m_cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue argument(m_cx, JS::NullValue()), result(m_cx);
    if (JSObject* targetObject = script::scriptObjectFor(target)) argument.setObject(*targetObject);
    callFunctionValue(thisObject, handler, JS::HandleValueArray(argument), &result, "executeCallFuncActionEvent",
                      "the action's function");
    return 1;
}

int ScriptHost::executeSchedule(Node* node, float dt) {
    if (!m_cx) return 0;
    JS::RootedObject owner(m_cx, existingScriptObject(node));
    if (!owner) return 0;
    // The float widens to a script number, so 0.1f arrives as 0.10000000149011612.
    JS::RootedValue seconds(m_cx, JS::NumberValue(dt));
    return callOwnerMethod(owner, "update", JS::HandleValueArray(seconds), "executeSchedule") ? 1 : 0;
}

int ScriptHost::executeLayerTouchEvent(Layer* layer, int eventType, Touch* touch) {
    static const char* const kNames[] = {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"};
    if (!m_cx || eventType < 0 || eventType >= int(sizeof(kNames) / sizeof(kNames[0]))) return 0;
    JS::RootedObject owner(m_cx, existingScriptObject(layer));
    if (!owner) return 0;
    // Entered before the lookup, because reading a property requires the context to be in the
    // object's realm.
    JSAutoRealm realm(m_cx, owner);
    JS::RootedValue method(m_cx);
    if (!JS_GetProperty(m_cx, owner, kNames[eventType], &method)) {
        reportPendingException();
        return 0;
    }
    // A layer without the method ignores this kind of touch silently; a value that is not callable
    // goes on to the call, which fails and is logged.
    if (method.isUndefined()) return 0;
    JS::RootedValue argument(m_cx, JS::NullValue()), result(m_cx);
    if (JSObject* touchObject = script::scriptObjectFor(touch)) argument.setObject(*touchObject);
    if (!callFunctionValue(owner, method, JS::HandleValueArray(argument), &result, "executeLayerTouchEvent",
                           kNames[eventType]))
        return 0;
    // The script's answer follows the truth rule: a method that returns nothing gives 0, and one
    // that returns true or any object gives 1.
    return JS::ToBoolean(result) ? 1 : 0;
}

} // namespace engine
