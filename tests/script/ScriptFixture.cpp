/*
 * Gives each test a newly started script host and takes it down afterwards, and turns the outcome
 * of a script into plain text that tests can compare.
 */
#include "ScriptFixture.h"

#include "ScriptEvaluation.h"

#include "engine/script/Conversions.h"

#include <js/Exception.h>

void ScriptFixture::SetUp() {
    engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    host = engine::ScriptHost::getInstance();
    // Has to come before start(), which is when the callbacks are expected to be in place.
    registerBindings(*host);
    ASSERT_TRUE(host->start());
    cx = host->getGlobalContext();
}

void ScriptFixture::TearDown() {
    endFrame();
    engine::ScriptHost::destroyInstance();
    endFrame();
    // The sink captures `this`, so it must not outlive the fixture.
    engine::setLogSink(nullptr);
}

std::string ScriptFixture::eval(const std::string& code) { return script_test::evaluateToText(cx, code, "test.js"); }

std::string ScriptFixture::errorOf(const std::string& code) {
    std::string result = eval(code);
    return result.rfind("threw: ", 0) == 0 ? result.substr(7) : "";
}

bool ScriptFixture::logged(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
