// executeObjectEvent: native code calls a named method of the script object paired with a
// native engine object, with the single argument 1.
#include "EngineScriptFixture.h"

#include "engine/nodes/Layer.h"

#include <js/Exception.h>

namespace {

class ObjectEventTest : public EngineScriptFixture {
protected:
    void SetUp() override {
        EngineScriptFixture::SetUp();
        target = engine::Layer::create();
        target->retain();
        defineGlobal("target", target);
        eval("var calls = [];");
    }
    void TearDown() override {
        engine::safeRelease(target);
        EngineScriptFixture::TearDown();
    }
    engine::Layer* target = nullptr;
};

TEST_F(ObjectEventTest, CallsTheMethodWithOneAcrossGarbageCollections) {
    eval("target.onShared = function (v) { calls.push(v + ' ' + (this === target)); };");
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 1);
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 1);
    EXPECT_EQ(eval("calls.join()"), "1 true,1 true");
}

TEST_F(ObjectEventTest, FindsMethodsOnThePrototypeChain) {
    eval("Object.getPrototypeOf(target).onProto = function (v) { calls.push('proto ' + v); };");
    EXPECT_EQ(host->executeObjectEvent(target, "onProto"), 1);
    EXPECT_EQ(eval("calls.join()"), "proto 1");
}

TEST_F(ObjectEventTest, ATargetWithoutTheMethodIsNoError) {
    clearLog();
    EXPECT_EQ(host->executeObjectEvent(target, "noSuchMethod"), 1);
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(JS_IsExceptionPending(cx));
}

TEST_F(ObjectEventTest, AFailedCallIsReportedAndLeavesNoPendingException) {
    eval("target.onBoom = function () { throw new Error('boom in callback'); }; target.notAFunction = 5;");
    EXPECT_EQ(host->executeObjectEvent(target, "onBoom"), 1);
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    EXPECT_TRUE(logged("test.js:1:Error: boom in callback"));
    EXPECT_EQ(host->executeObjectEvent(target, "notAFunction"), 1);
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    EXPECT_TRUE(logged("TypeError"));
    EXPECT_EQ(eval("'still running'"), "still running");
}

TEST_F(ObjectEventTest, ADeadOrUnboundTargetCallsNothing) {
    eval("target.onShared = function () { calls.push('called'); };");
    engine::Layer* unbound = engine::Layer::create();
    EXPECT_EQ(host->executeObjectEvent(unbound, "onShared"), 0);
    // A holder keeps the pointer of a target that has died since; only its value is looked up.
    engine::Ref* stale = target;
    target->release();
    target = nullptr;
    endFrame(); // the last reference was the autorelease pool's
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(stale, "onShared"), 0);
    EXPECT_EQ(host->executeObjectEvent(nullptr, "onShared"), 0);
    EXPECT_EQ(eval("calls.length"), "0");
    EXPECT_EQ(errorOf("target.getTag()"), "Invalid Native Object");
}

TEST_F(ObjectEventTest, WithoutAHostTableNothingIsCalled) {
    host->cleanup();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 0);
}

} // namespace
