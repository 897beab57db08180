// A script host started on a thread with a small stack, as a Java render thread has, turns a
// runaway recursion into a script error instead of overflowing the thread's stack.
#include "engine/base/Log.h"
#include "engine/script/ScriptHost.h"

#include <gtest/gtest.h>

#include <js/Conversions.h>
#include <pthread.h>

#include <string>

namespace {

struct ThreadRun {
    std::string outcome;
};

void* runRecursionOnThisThread(void* argument) {
    auto* run = static_cast<ThreadRun*>(argument);
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    if (!host->start()) {
        run->outcome = "no start";
        return nullptr;
    }
    JSContext* cx = host->getGlobalContext();
    {
        JS::RootedValue result(cx);
        if (host->evaluateString("function deeper(n) { return deeper(n + 1) + 1; }"
                                 "try { deeper(0); 'no error' } catch (e) { e.message }",
                                 &result) &&
            result.isString()) {
            JS::UniqueChars text = JS_EncodeStringToUTF8(cx, JS::RootedString(cx, result.toString()));
            run->outcome = text ? text.get() : "";
        }
    }
    engine::ScriptHost::destroyInstance();
    return nullptr;
}

TEST(StackQuotaTest, RunawayRecursionOnASmallThreadIsACatchableError) {
    engine::setLogSink([](const std::string&) {});
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    ThreadRun run;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, runRecursionOnThisThread, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    engine::setLogSink(nullptr);
    EXPECT_EQ(run.outcome, "too much recursion");
}

} // namespace
