/*
 * Puts the host's own functions where scripts find them: the loaders on the global object and the
 * logger on the `engine` object, each table going through defineFunctions.
 */
#include "engine/script/HostGlobals.h"

#include "engine/base/Log.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/ScriptHost.h"

#include <js/PropertyAndElement.h>

namespace engine::script {

namespace {

// Scripts load their other scripts with these; the result says whether the script ran.
bool loadScript(const std::string& path) {
    // Asking for the existing host never creates one; without a host the load reports false.
    ScriptHost* host = ScriptHost::existingInstance();
    return host && host->runScript(path.c_str());
}

// The text goes in as an argument, so a percent sign in it prints as is.
void logLine(const std::string& text) { engine::log("%s", text.c_str()); }

const FunctionEntry kGlobalFunctions[] = {
    {"require", staticFunctionCounted<&loadScript>, 1, "require"},
    {"executeScript", staticFunctionCounted<&loadScript>, 1, "executeScript"},
};

const FunctionEntry kNamespaceFunctions[] = {
    {"log", staticFunctionCounted<&logLine>, 1},
};

} // namespace

bool defineHostGlobals(JSContext* cx, JS::HandleObject global, JS::MutableHandleObject ns) {
    if (!defineFunctions(cx, global, "global", "host", kGlobalFunctions)) return false;
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return false;
    if (!defineFunctions(cx, object, "engine", "host", kNamespaceFunctions)) return false;
    // Scripts can add to `engine` but can neither replace nor delete it.
    if (!JS_DefineProperty(cx, global, "engine", object, JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT))
        return false;
    ns.set(object);
    return true;
}

} // namespace engine::script
