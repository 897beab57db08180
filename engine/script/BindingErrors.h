#pragma once

#include <jsapi.h>

#include <string>

namespace engine::script {

struct BindingSite;

// The texts scripts see when a binding refuses a call.
inline constexpr const char* kInvalidNativeObject = "Invalid Native Object";
inline constexpr const char* kErrorProcessingArguments = "Error processing arguments";
inline constexpr const char* kWrongArgumentCount = "wrong number of arguments";
inline constexpr const char* kWrongArgumentCountFormat = "wrong number of arguments: %d, was expecting %d";
inline constexpr const char* kBindingErrorLocationFormat = "jsb: ERROR: File %s: Line: %d, Function: %s";

// The bare name of a source file, for error lines (no build machine folders).
constexpr const char* sourceBaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// Functions named `report...` and `fail...` below return false and leave an exception pending
// (unless one already was): a binding returns their result to the script engine as it is.

// "wrong number of arguments: <given>, was expecting <expected>", reported at once, not logged.
bool reportArgumentCount(JSContext* cx, unsigned given, unsigned expected);
// "wrong number of arguments", reported at once, not logged.
bool reportArgumentCount(JSContext* cx);
// Logs the location line and `message`, then reports `message` unless an exception is pending.
bool reportBindingError(JSContext* cx, const char* file, int line, const std::string& function,
                        const char* message);
// reportBindingError for the function being called: its binding name comes from `args.callee()`.
bool failCall(JSContext* cx, const JS::CallArgs& args, const char* file, int line, const char* message);

// The binding name of the function being called, "js_<prefix>_<class>_<method>" for functions
// defined through the binding layer, else the function's own name.
std::string bindingFunctionName(JSContext* cx, const JS::CallArgs& args);
// The same for any native function object.
std::string bindingFunctionName(JSContext* cx, JSObject* callee);
// Where a native function object defined through the binding layer came from; null for others.
const BindingSite* bindingSiteOf(JSObject* callee);

} // namespace engine::script

// Fails the current binding with `message` at the caller's line (`args` must be in scope).
#define VORLAP_FAIL_CALL(cx, args, message) \
    ::engine::script::failCall((cx), (args), ::engine::script::sourceBaseName(__FILE__), __LINE__, (message))
