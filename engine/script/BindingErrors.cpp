/*
 * Turns failures in native script bindings into pending JavaScript exceptions, and logs binding
 * errors with their place and function. The reporting functions return false, so a native can
 * return their result directly to signal the exception. The function's name comes from the site
 * stored on the callee, or else from its script name.
 */
#include "engine/script/BindingErrors.h"

#include "engine/base/Log.h"
#include "engine/script/FunctionEntry.h"

#include <js/CharacterEncoding.h>
#include <js/Exception.h>
#include <jsfriendapi.h>

namespace engine::script {

bool reportArgumentCount(JSContext* cx, unsigned given, unsigned expected) {
    JS_ReportErrorUTF8(cx, kWrongArgumentCountFormat, int(given), int(expected));
    return false;
}

bool reportArgumentCount(JSContext* cx) {
    JS_ReportErrorUTF8(cx, "%s", kWrongArgumentCount);
    return false;
}

bool reportBindingError(JSContext* cx, const char* file, int line, const std::string& function,
                        const char* message) {
    engine::log(kBindingErrorLocationFormat, file, line, function.c_str());
    engine::log("%s", message);
    // An exception already pending is kept, since it is the earlier cause; the message then
    // appears only in the log.
    if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s", message);
    return false;
}

bool failCall(JSContext* cx, const JS::CallArgs& args, const char* file, int line, const char* message) {
    return reportBindingError(cx, file, line, bindingFunctionName(cx, args), message);
}

std::string bindingFunctionName(JSContext* cx, const JS::CallArgs& args) {
    return bindingFunctionName(cx, &args.callee());
}

const BindingSite* bindingSiteOf(JSObject* callee) {
    // Only functions created with reserved slots have them to read, so others are turned away
    // first.
    if (!js::FunctionHasNativeReserved(callee)) return nullptr;
    const JS::Value& slot = js::GetFunctionNativeReserved(callee, kFunctionSlotSite);
    // A private pointer is stored in a value as a double, so this test tells a filled slot from an
    // undefined one.
    return slot.isDouble() ? static_cast<const BindingSite*>(slot.toPrivate()) : nullptr;
}

std::string bindingFunctionName(JSContext* cx, JSObject* callee) {
    if (const BindingSite* site = bindingSiteOf(callee)) return site->bindingName;
    JSFunction* function = JS_GetObjectFunction(callee);
    if (!function) return "js_<anonymous>";
    // Rooted because encoding the name may trigger garbage collection.
    JS::RootedString id(cx, JS_GetFunctionId(function));
    if (!id) return "js_<anonymous>";
    JS::UniqueChars name = JS_EncodeStringToUTF8(cx, id);
    return name ? std::string("js_") + name.get() : "js_<anonymous>";
}

} // namespace engine::script
