// executeObjectEvent: native code calls a named method of the script object paired with a
// native engine object, with the single argument 1.
#include "EngineScriptFixture.h"

#include "engine/nodes/Layer.h"

#include <js/Exception.h>

#include <string>
#include <vector>

namespace {

// The target is created by native code and then given to scripts as a global, so a test can attach
// methods from script and call them from native code.
class ObjectEventTest : public EngineScriptFixture {
protected:
    void SetUp() override {
        EngineScriptFixture::SetUp();
        target = engine::Layer::create();
        // create() leaves the layer to the autorelease pool; this reference keeps it alive past
        // the end of a frame.
        target->retain();
        defineGlobal("target", target);
        eval("var calls = [];");
    }
    void TearDown() override {
        // The target may already be null, since the test with a dead target clears it, so the
        // release has to accept null.
        engine::safeRelease(target);
        EngineScriptFixture::TearDown();
    }
    engine::Layer* target = nullptr;
};

// Garbage is collected before the first call and again between the two, so the target's script
// object must be found correctly after each collection.
TEST_F(ObjectEventTest, CallsTheMethodWithOneAcrossGarbageCollections) {
    eval("target.onShared = function (v) { calls.push(v + ' ' + (this === target)); };");
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 1);
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 1);
    EXPECT_EQ(eval("calls.join()"), "1 true,1 true");
}

// The method sits on the target's prototype, so a lookup that looked only at the object's own
// properties would miss it.
TEST_F(ObjectEventTest, FindsMethodsOnThePrototypeChain) {
    eval("Object.getPrototypeOf(target).onProto = function (v) { calls.push('proto ' + v); };");
    EXPECT_EQ(host->executeObjectEvent(target, "onProto"), 1);
    EXPECT_EQ(eval("calls.join()"), "proto 1");
}

// The result 1 means that the target has a script object, not that a method ran; a missing method
// gives it as well and writes nothing to the log.
TEST_F(ObjectEventTest, ATargetWithoutTheMethodIsNoError) {
    clearLog();
    EXPECT_EQ(host->executeObjectEvent(target, "noSuchMethod"), 1);
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(JS_IsExceptionPending(cx));
}

TEST_F(ObjectEventTest, AFailedCallIsReportedAndLeavesNoPendingException) {
    eval("target.onBoom = function () { throw new Error('boom in callback'); }; target.notAFunction = 5;");
    EXPECT_EQ(host->executeObjectEvent(target, "onBoom"), 1);
    // An exception left pending would spill over into whatever the host runs next, so this is
    // checked after each failing call.
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    EXPECT_TRUE(logged("test.js:1:Error: boom in callback"));
    EXPECT_EQ(host->executeObjectEvent(target, "notAFunction"), 1);
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    EXPECT_TRUE(logged("TypeError"));
    EXPECT_EQ(eval("'still running'"), "still running");
}

// An error raised before any script frame runs carries no location of its own: the line names the
// script function's first line, or the native method and the operation that called it.
TEST_F(ObjectEventTest, AnErrorRaisedAtTheCallItselfSaysWhereTheCallWent) {
    // Each of these fails before any script line runs. The bound function already carries the
    // argument 7, so the added 1 makes two, while the plain native method gets one.
    eval("target.onClass = class Shown {};\n"
         "target.onNative = engine.Layer.prototype.keyDownClicked;\n"
         "target.onBound = engine.Layer.prototype.keyDownClicked.bind(target, 7);\n"
         "target.onNumber = 5;");
    const struct {
        const char* method;
        const char* line;
    } cases[] = {
        {"onClass", "test.js:1:TypeError: class constructors must be invoked with 'new'"},
        {"onNative", "onNative (js_engine_Layer_keyDownClicked, called by executeObjectEvent):Error: wrong number of "
                     "arguments: 1, was expecting 0"},
        {"onBound", "onBound (js_engine_Layer_keyDownClicked, called by executeObjectEvent):Error: wrong number of "
                    "arguments: 2, was expecting 0"},
        {"onNumber", "onNumber (not a function, called by executeObjectEvent):TypeError: 5 is not a function"},
    };
    for (const auto& c : cases) {
        // Clearing the log for each case lets the comparison demand exactly one line, with nothing
        // extra reported.
        clearLog();
        EXPECT_EQ(host->executeObjectEvent(target, c.method), 1);
        EXPECT_EQ(logLines(), std::vector<std::string>{c.line}) << c.method;
    }
    clearLog();
    eval("target.onThrow = function () {\n  throw new Error('from the script');\n};");
    host->executeObjectEvent(target, "onThrow");
    EXPECT_EQ(logLines(), std::vector<std::string>{"test.js:2:Error: from the script"})
        << "an error with a location of its own keeps it";
}

TEST_F(ObjectEventTest, ADeadOrUnboundTargetCallsNothing) {
    eval("target.onShared = function () { calls.push('called'); };");
    // This layer was never given a script object, so there is nothing to call and the result is 0,
    // unlike a missing method, which gives 1.
    engine::Layer* unbound = engine::Layer::create();
    EXPECT_EQ(host->executeObjectEvent(unbound, "onShared"), 0);
    // A holder keeps the pointer of a target that has died since; only its value is looked up.
    engine::Ref* stale = target;
    target->release();
    // Tells TearDown that its reference has already been given up.
    target = nullptr;
    endFrame(); // the last reference was the autorelease pool's
    host->collectGarbage();
    EXPECT_EQ(host->executeObjectEvent(stale, "onShared"), 0);
    EXPECT_EQ(host->executeObjectEvent(nullptr, "onShared"), 0);
    EXPECT_EQ(eval("calls.length"), "0");
    // The script's global still exists after the native layer has died, and using it raises an
    // error.
    EXPECT_EQ(errorOf("target.getTag()"), "Invalid Native Object");
}

TEST_F(ObjectEventTest, WithoutAHostTableNothingIsCalled) {
    // After the cleanup even a live, bound target gets 0, because the host can no longer look it
    // up.
    host->cleanup();
    EXPECT_EQ(host->executeObjectEvent(target, "onShared"), 0);
}

} // namespace
