#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

// Each test gets a fresh director on the virtual clock at 60 frames a second, and leaves no
// script engine or autoreleased object behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->setVirtualClock(true);
        director->setAnimationInterval(1.0 / 60);
    }
    void TearDown() override {
        engine::ScriptEngineManager::purgeSharedManager();
        engine::Director::purgeDirector();
        engine::PoolManager::instance().currentPool().clear();
    }
    // Runs `count` frames of the director's main loop.
    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }
};

// A script engine that records what the engine asks of it, one line per call.
class RecordingScriptEngine : public engine::ScriptEngineProtocol {
public:
    explicit RecordingScriptEngine(std::vector<std::string>* calls, int touchResult = 1)
        : m_calls(calls), m_touchResult(touchResult) {}
    engine::ScriptType getScriptType() override { return engine::kScriptTypeJavascript; }
    void removeScriptObjectByObject(engine::Ref*) override {}
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeObjectEvent(engine::Ref*, const char* name) override { return record("object " + std::string(name)); }
    int executeNodeEvent(engine::Node*, int action) override { return record("node " + std::to_string(action)); }
    int executeMenuItemEvent(engine::MenuItem*) override { return record("menu"); }
    int executeCallFuncActionEvent(engine::CallFunc*, engine::Ref*) override { return record("callfunc"); }
    int executeSchedule(engine::Node*, float) override { return record("schedule"); }
    int executeLayerTouchEvent(engine::Layer*, int type, engine::Touch*) override {
        record("touch " + std::to_string(type));
        return m_touchResult;
    }
    int executeLayerKeypadEvent(engine::Layer*, int code) override { return record("key " + std::to_string(code)); }

private:
    int record(const std::string& line) {
        m_calls->push_back(line);
        return 1;
    }
    std::vector<std::string>* m_calls;
    int m_touchResult;
};

} // namespace enginetest
