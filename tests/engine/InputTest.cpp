/*
 * Checks how touches and keys travel from a dispatcher to its delegates, and through layers to a
 * script engine. Delegates append a line to a shared log for each call they hear, so comparing the
 * log checks both who was called and in which order. Some tests drive a dispatcher of their own,
 * others the director's, which platform keys and layers use. The logging delegates live on the
 * stack while dispatchers hold references to them, so each test unregisters them before it
 * returns.
 */
#include "EngineTestSupport.h"

#include "engine/input/KeyPath.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Touch.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingScriptEngine;

namespace {

class InputTest : public EngineTest {};

// A targeted touch delegate that logs under a name and claims touches when told to.
struct TouchLogger : Ref, TouchDelegate {
    TouchLogger(std::vector<std::string>* log, std::string name, bool claims)
        : log(log), name(std::move(name)), claims(claims) {}
    // The return value is the claim: a delegate that answers false hears nothing more of that
    // touch.
    bool onTouchBegan(Touch*) override {
        log->push_back(name + " began");
        return claims;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + " moved"); }
    void onTouchEnded(Touch*) override { log->push_back(name + " ended"); }
    // This is the batch call that standard delegates receive. Its line differs from the targeted
    // one, so a touch that slipped past a swallowing delegate would show up in the log.
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        log->push_back(name + " all began " + std::to_string(touches.size()));
    }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
};

TEST_F(InputTest, TargetedDelegatesGoByPriorityAndSwallowClaimedTouches) {
    std::vector<std::string> log;
    TouchDispatcher dispatcher;
    TouchLogger low(&log, "low", true), high(&log, "high", true), passing(&log, "passing", false),
        standard(&log, "standard", false);
    // The second argument is the priority and the third says whether a claimed touch is swallowed.
    // Lower numbers are asked first, so this delegate comes last among the targeted ones although
    // it is added first.
    dispatcher.addTargetedDelegate(&low, 10, true);
    dispatcher.addTargetedDelegate(&high, -5, false);
    // It shares priority -5 with `high`, and the expected log shows that equals are asked in the
    // order they were added.
    dispatcher.addTargetedDelegate(&passing, -5, false);
    dispatcher.addStandardDelegate(&standard, 0);
    // One reference comes from construction and one from the dispatcher.
    EXPECT_EQ(low.retainCount(), 2u);
    // The test owns this reference and gives it up with the release at the end, after the last
    // dispatch that uses the touch.
    auto* touch = new Touch(1);
    touch->setTouchInfo(Point(1, 1));
    dispatcher.touchesBegan({touch});
    dispatcher.touchesMoved({touch});
    dispatcher.touchesEnded({touch});
    // high claims without swallowing, passing declines, low claims and swallows: the standard
    // delegate never hears of the touch; only claimers hear its move and end.
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "passing began", "low began", "high moved", "low moved",
                                             "high ended", "low ended"}));
    // The dispatcher must drop its references while the delegates still exist, since they are
    // destroyed when the test returns. The count falling back to 1 shows that it did.
    dispatcher.removeAllDelegates();
    EXPECT_EQ(low.retainCount(), 1u);
    touch->release();
}

TEST_F(InputTest, TouchDelegatesRemovedDuringADispatchLeaveAfterIt) {
    std::vector<std::string> log;
    TouchDispatcher dispatcher;
    TouchLogger second(&log, "second", false);
    // Changes the delegate list from inside its own callback, while the dispatcher is still
    // walking that list.
    struct Remover : TouchLogger {
        using TouchLogger::TouchLogger;
        bool onTouchBegan(Touch* t) override {
            // The victim is removed and added again in the same callback, so the two requests have
            // to be applied in order: the reverse order would leave it unregistered.
            dispatcher->removeDelegate(victim);
            dispatcher->addTargetedDelegate(victim, 99, false);
            // The delegate also removes itself while its own callback is running, and still logs
            // through the base class afterwards.
            dispatcher->removeDelegate(this);
            return TouchLogger::onTouchBegan(t);
        }
        TouchDispatcher* dispatcher = nullptr;
        TouchDelegate* victim = nullptr;
    } first(&log, "first", false);
    // Both pointers start as null and are used without a check in the callback, so they are set
    // before the first touch is sent.
    first.dispatcher = &dispatcher;
    first.victim = &second;
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addTargetedDelegate(&second, 1, false);
    auto* touch = new Touch(1);
    dispatcher.touchesBegan({touch});
    // `second` is called once: its removal does not take it out of the running dispatch, and its
    // new registration does not earn it a second call.
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began"}));
    EXPECT_FALSE(dispatcher.isRegistered(&first));
    EXPECT_TRUE(dispatcher.isRegistered(&second)); // removed, then added again
    dispatcher.removeAllDelegates(); // before the delegates on the stack go
    touch->release();
}

// A key delegate that logs the operations it receives.
struct KeyLogger : Ref, KeypadDelegate {
    KeyLogger(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void keyBackClicked() override { log->push_back(name + " back"); }
    void keyMenuClicked() override { log->push_back(name + " menu"); }
    void keyEnterClicked() override { log->push_back(name + " enter"); }
    // The four arrows share one operation, so the code goes into the log to tell them apart.
    void keyArrowClicked(int code) override { log->push_back(name + " arrow " + std::to_string(code)); }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(InputTest, PlatformKeysMapToTheDelegateOperations) {
    struct Case {
        int androidKey;
        bool consumed;
        const char* heard;
    };
    // Two platform keys, 23 and 66, lead to the same enter operation. A null in the last column
    // means that the delegate must hear nothing, and those rows also expect the key to be reported
    // as not consumed.
    const Case cases[] = {
        {4, true, "k back"},       {82, true, "k menu"},      {23, true, "k enter"},     {66, true, "k enter"},
        {21, true, "k arrow 5"},   {19, true, "k arrow 6"},   {22, true, "k arrow 7"},   {20, true, "k arrow 8"},
        {24, false, nullptr} /* volume up */, {0, false, nullptr},
    };
    std::vector<std::string> log;
    KeyLogger logger(&log, "k");
    // Platform keys go to the director's dispatcher, so a local one would hear nothing here.
    Director::getInstance()->getKeypadDispatcher()->addDelegate(&logger);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.androidKey);
        log.clear();
        EXPECT_EQ(dispatchPlatformKey(c.androidKey), c.consumed);
        EXPECT_EQ(log, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
    // The director is purged in TearDown, after the logger has gone out of scope, so the logger
    // has to be unregistered here.
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(&logger);
    EXPECT_TRUE(dispatchPlatformKey(4)); // consumed even with nobody listening
}

TEST_F(InputTest, KeyDelegatesRemovedOrAddedDuringTheWalkChangeAfterIt) {
    std::vector<std::string> log;
    KeypadDispatcher dispatcher;
    KeyLogger second(&log, "second"), third(&log, "third");
    struct Remover : KeyLogger {
        using KeyLogger::KeyLogger;
        // Just the back key is overridden. The menu key sent later runs the plain logging version
        // and leaves the list alone, which makes the new list visible.
        void keyBackClicked() override {
            KeyLogger::keyBackClicked();
            dispatcher->removeDelegate(victim);
            dispatcher->addDelegate(late);
        }
        KeypadDispatcher* dispatcher = nullptr;
        KeypadDelegate* victim = nullptr;
        KeypadDelegate* late = nullptr;
    } first(&log, "first");
    first.dispatcher = &dispatcher;
    first.victim = &second;
    first.late = &third;
    dispatcher.addDelegate(&first);
    dispatcher.addDelegate(&second);
    // `first` removes `second` and adds `third` during this call.
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(kKeyBack));
    // The walk runs over the list as it was; the removal and the addition follow it.
    EXPECT_EQ(log, (std::vector<std::string>{"first back", "second back"}));
    EXPECT_FALSE(dispatcher.isRegistered(&second));
    EXPECT_TRUE(dispatcher.isRegistered(&third));
    log.clear();
    dispatcher.dispatchKeypadMSG(kKeyMenu);
    EXPECT_EQ(log, (std::vector<std::string>{"first menu", "third menu"}));
    log.clear();
    // An unknown code still returns true although no delegate operation runs, so the result does
    // not tell whether anyone reacted.
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(9)); // no operation for other codes
    EXPECT_TRUE(log.empty());
    // Before the delegates on the stack go.
    for (KeypadDelegate* delegate : {static_cast<KeypadDelegate*>(&first), static_cast<KeypadDelegate*>(&third)})
        dispatcher.forceRemoveDelegate(delegate);
    // `second` already left after the first walk, so removing the other two must leave the list
    // empty.
    EXPECT_EQ(dispatcher.delegateCount(), 0u);
}

TEST_F(InputTest, LayersPassKeysToTheScriptEngineOnlyWithAScriptKeyHandler) {
    std::vector<std::string> calls;
    // The engine writes into `calls` through a pointer. TearDown purges the script manager that
    // was handed this engine.
    ScriptEngineManager::sharedManager()->setScriptEngine(new RecordingScriptEngine(&calls));
    Scene* scene = Scene::create();
    Layer* scripted = Layer::create();
    Layer* plain = Layer::create();
    scripted->setKeypadEnabled(true);
    scripted->registerScriptKeypadHandler(1);
    // This layer listens for keys as well but has no script handler, so a line caused by it would
    // appear as a duplicate in the calls.
    plain->setKeypadEnabled(true);
    scene->addChild(scripted);
    scene->addChild(plain);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    // Eight keys are sent and eight lines expected. Keys 23 and 66 both arrive as code 4, which
    // explains the repeated "key 4".
    for (int key : {4, 82, 23, 66, 21, 19, 22, 20}) dispatchPlatformKey(key);
    EXPECT_EQ(calls, (std::vector<std::string>{"key 1", "key 2", "key 4", "key 4", "key 5", "key 6", "key 7",
                                               "key 8"}));
    // Leaving the scene unregisters the layers.
    scripted->removeFromParent();
    calls.clear();
    // `plain` is still in the running scene and still enabled for keys, so the silence also shows
    // that it does not reach the script engine.
    dispatchPlatformKey(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputTest, LayerScriptTouchHandlerDecidesTheClaim) {
    std::vector<std::string> calls;
    // The second argument makes the engine answer 0 to each touch, so the script declines it.
    ScriptEngineManager::sharedManager()->setScriptEngine(new RecordingScriptEngine(&calls, 0));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->registerScriptTouchHandler(1, false, 0, true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    auto* touch = new Touch(3);
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->touchesBegan({touch});
    dispatcher->touchesEnded({touch}); // not claimed: the layer does not hear the end
    // One line is expected for the beginning. Had the layer claimed the touch, the end would have
    // added a second.
    EXPECT_EQ(calls, std::vector<std::string>{"touch 0"});
    touch->release();
}

} // namespace
