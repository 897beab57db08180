#include "ScriptFixture.h"

#include "engine/script/Conversions.h"

#include <js/CompilationAndEvaluation.h>
#include <js/CompileOptions.h>
#include <js/Exception.h>
#include <js/SourceText.h>

void ScriptFixture::SetUp() {
    engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    host = engine::ScriptHost::getInstance();
    registerBindings(*host);
    ASSERT_TRUE(host->start());
    cx = host->getGlobalContext();
}

void ScriptFixture::TearDown() {
    endFrame();
    engine::ScriptHost::destroyInstance();
    endFrame();
    engine::setLogSink(nullptr);
}

std::string ScriptFixture::eval(const std::string& code) {
    JS::CompileOptions options(cx);
    options.setFileAndLine("test.js", 1);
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

std::string ScriptFixture::errorOf(const std::string& code) {
    std::string result = eval(code);
    return result.rfind("threw: ", 0) == 0 ? result.substr(7) : "";
}

bool ScriptFixture::logged(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
