#pragma once

#include "engine/script/Conversions.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <string>

namespace script_test {

// Runs `code` on `cx` as a script named `filename`: its completion value as text, "threw:
// <message>" when it throws (the exception is cleared), or "terminated" when it ends without one.
inline std::string evaluateToText(JSContext* cx, const std::string& code, const char* filename) {
    JS::CompileOptions options(cx);
    options.setFileAndLine(filename, 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    JS::RootedValue result(cx);
    std::string text;
    if (source.init(cx, code.data(), code.size(), JS::SourceOwnership::Borrowed) &&
        JS::Evaluate(cx, options, source, &result)) {
        engine::script::toString(cx, result, &text);
        return text;
    }
    if (!JS_IsExceptionPending(cx)) return "terminated";
    JS::RootedValue exception(cx);
    JS_GetPendingException(cx, &exception);
    JS_ClearPendingException(cx);
    if (exception.isObject()) {
        JS::RootedObject object(cx, &exception.toObject());
        JS::RootedValue message(cx);
        if (JS_GetProperty(cx, object, "message", &message) && message.isString()) exception = message;
    }
    engine::script::toString(cx, exception, &text);
    return "threw: " + text;
}

} // namespace script_test
