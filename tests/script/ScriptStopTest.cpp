// Ending scripts from another thread, as the desktop host does when it is asked to end: a script
// stuck in a loop is stopped, and a process that exits on another thread while the owner thread
// runs a script ends without touching the live context. Each case runs in a process of its own
// (stopping is for the rest of the process).
#include "engine/base/Log.h"
#include "engine/script/ScriptHost.h"

#include <gtest/gtest.h>
#include <js/Interrupt.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

bool evaluate(const char* code) {
    JS::RootedValue result(engine::ScriptHost::getInstance()->getGlobalContext());
    return engine::ScriptHost::getInstance()->evaluateString(code, &result);
}

class ScriptStopTest : public ::testing::Test {
protected:
    // The log goes to standard error, where the death test reads it, and is counted.
    static void logToStandardError() {
        engine::setLogSink([](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            logged().push_back(line);
        });
    }
    static std::vector<std::string>& logged() {
        static std::vector<std::string> lines;
        return lines;
    }
    static int linesWith(const char* part) {
        int n = 0;
        for (const std::string& line : logged()) n += line.find(part) != std::string::npos;
        return n;
    }
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The stopped script is named once, with the place it had reached, in the host's words rather
// than the script engine's "terminated by timeout"; the later one stopped says nothing.
TEST_F(ScriptStopTest, StopsAnEndlessScriptFromAnotherThreadAndEveryLaterOne) {
    EXPECT_EXIT(
        {
            logToStandardError();
            engine::ScriptHost* host = engine::ScriptHost::getInstance();
            if (!host->start()) std::exit(10);
            if (!evaluate("1 + 1")) std::exit(11);
            std::thread stopper([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                engine::ScriptHost::stopAllScripts();
            });
            const bool loopEnded = !evaluate("for (;;) {}");
            stopper.join();
            const bool laterStopped = !evaluate("var n = 0; while (true) { n++; }");
            engine::ScriptHost::destroyInstance();
            if (linesWith("stopped because the run is ending") != 1 || linesWith("terminated by timeout") != 0)
                std::exit(13);
            std::exit(loopEnded && laterStopped ? 3 : 12);
        },
        ::testing::ExitedWithCode(3), "script: \\(string\\):1:stopped because the run is ending");
}

// A script that an interrupt of some other kind ended keeps the script engine's own words.
TEST_F(ScriptStopTest, AScriptEndedByAnotherInterruptKeepsTheScriptEnginesWords) {
    EXPECT_EXIT(
        {
            logToStandardError();
            engine::ScriptHost* host = engine::ScriptHost::getInstance();
            if (!host->start()) std::exit(10);
            JSContext* cx = host->getGlobalContext();
            JS_AddInterruptCallback(cx, [](JSContext*) { return false; });
            std::thread interrupter([cx] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                JS_RequestInterruptCallback(cx);
            });
            const bool loopEnded = !evaluate("for (;;) {}");
            interrupter.join();
            engine::ScriptHost::destroyInstance();
            std::exit(loopEnded && linesWith("stopped because the run is ending") == 0 ? 3 : 12);
        },
        ::testing::ExitedWithCode(3), "Script terminated by timeout");
}

// In a process of its own: the owner thread runs a script that never ends (first taking the
// lock of standard output when `inAWrite`, as a write to a pipe nobody reads would hold it) while
// another thread exits with status 7.
void exitOnAnotherThreadWhileTheOwnerLoops(bool inAWrite) {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    if (!host->start()) std::exit(10);
    std::thread exiter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::exit(7);
    });
    exiter.detach();
    if (inAWrite) flockfile(stdout);
    evaluate("for (;;) {}");
    std::exit(12);
}

TEST_F(ScriptStopTest, AnExitOnAnotherThreadEndsAtOnceWithItsStatusWhileTheOwnerRunsAScript) {
    EXPECT_EXIT(exitOnAnotherThreadWhileTheOwnerLoops(false), ::testing::ExitedWithCode(7), "ending at once");
}

// The exit does not wait for the stream the owner thread is writing to.
TEST_F(ScriptStopTest, AnExitOnAnotherThreadEndsWhileTheOwnerIsInAWriteToStandardOutput) {
    EXPECT_EXIT(exitOnAnotherThreadWhileTheOwnerLoops(true), ::testing::ExitedWithCode(7), "ending at once");
}

} // namespace
