/*
 * Builds the text that says where a failed native-to-script call was headed. A function with a
 * script yields its file and first line, for example "main.js:12"; other callees yield a
 * description made from `name`, `caller` and the kind of value.
 */
#include "engine/script/CallLocation.h"

#include "engine/script/BindingErrors.h"

#include <jsfriendapi.h>

namespace engine::script {

std::string callLocation(JSContext* cx, JS::HandleValue callee, const char* caller, const char* name) {
    std::string what = "not a function";
    if (callee.isObject() && JS_ObjectIsFunction(&callee.toObject())) {
        // Unwrapping stops after eight levels: `f.bind(a).bind(b)` takes two steps to reach f. A
        // target that is no plain function leaves null here, which is described below as "a
        // function".
        JS::RootedFunction function(cx, JS_GetObjectFunction(&callee.toObject()));
        // A bound function is found where its target begins.
        for (int depth = 0; function && JS_IsFunctionBound(function) && depth < 8; ++depth) {
            JSObject* target = JS_GetBoundFunctionTarget(function);
            function = target && JS_ObjectIsFunction(target) ? JS_GetObjectFunction(target) : nullptr;
        }
        // Only a native function has no script.
        JSScript* script = function ? JS_GetFunctionScript(cx, function) : nullptr;
        if (script) {
            const char* file = JS_GetScriptFilename(script);
            return std::string(file ? file : "(unknown)") + ':' + std::to_string(JS_GetScriptBaseLineNumber(cx, script));
        }
        what = function ? bindingFunctionName(cx, JS_GetFunctionObject(function)) : "a function";
    } else if (callee.isObject() && JS::IsCallable(&callee.toObject())) {
        what = "a callable object";
    }
    // With a null caller and the number 5 as callee, this gives "onTap (not a function, called by
    // native code)".
    return std::string(name ? name : "(unnamed)") + " (" + what + ", called by " + (caller ? caller : "native code") +
           ")";
}

} // namespace engine::script
