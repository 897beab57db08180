#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/script/ScriptHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A started script host per test, with the engine log collected. Subclasses add their
// registration callbacks in registerBindings().
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Callbacks to add before the host starts.
    virtual void registerBindings(engine::ScriptHost&) {}

    // Runs `code`; its completion value as text, or "threw: <message>" for an uncaught exception
    // (which the fixture reads itself, so nothing reaches the error reporter).
    std::string eval(const std::string& code);
    // The message of the exception `code` throws, "" when it throws none.
    std::string errorOf(const std::string& code);
    // True when a log line contains `text`.
    bool logged(const std::string& text) const;
    // Lines of the log collected so far.
    const std::vector<std::string>& logLines() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Drains the autorelease pool, as the director does after each frame.
    void endFrame() { engine::PoolManager::instance().currentPool().clear(); }

    engine::ScriptHost* host = nullptr;
    JSContext* cx = nullptr;

private:
    std::vector<std::string> m_log;
};
