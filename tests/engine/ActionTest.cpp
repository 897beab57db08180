/*
 * Runs actions on nodes by stepping the Director frame by frame and checks where the nodes stand
 * after a known number of frames. The virtual clock adds exactly one animation interval per frame,
 * so durations turn into frame counts: at 60 frames a second, 0.3 s is 18 frames. Tests either
 * call startScene and runFrames or drive mainLoop themselves. Besides timing, they cover which
 * object keeps which alive: actions, their targets and nodes that go away while an action runs.
 * Flags and counters captured by CallFunc lambdas show when a sequence reached its call.
 */
#include "EngineTestSupport.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ExtraAction.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class ActionTest : public EngineTest {
protected:
    // A running scene with one child that the actions run on.
    Node* startScene() {
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        runFrames(1); // the scene enters; its first update has run
        return node;
    }
};

TEST_F(ActionTest, FadeDelayCallSequenceCallsOnTheFrameAtPointEightSeconds) {
    // Three actions as the splash runs them: fade in 0.3 s, wait 0.5 s, call.
    Scene* scene = Scene::create();
    Node* logo = Node::create();
    scene->addChild(logo);
    logo->setOpacity(0);
    int calledOnFrame = 0;
    int frame = 0;
    // The lambda reads the loop counter below by reference, so it records the number of the frame
    // that makes the call. Both variables must outlive the action.
    logo->runAction(Sequence::create({FadeIn::create(0.3f), DelayTime::create(0.5f),
                                      CallFunc::create([&] { calledOnFrame = frame; })}));
    Director::getInstance()->runWithScene(scene);
    for (frame = 1; frame <= 60; ++frame) Director::getInstance()->mainLoop();
    EXPECT_EQ(calledOnFrame, 48); // 48 frames of 1/60 s
    EXPECT_EQ(logo->getOpacity(), 255);
    EXPECT_EQ(logo->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCallsOnTheLastFrameAtRatesWhoseFramesDoNotAddUpExactly) {
    for (double rate : {30.0, 50.0, 60.0, 75.0}) {
        SCOPED_TRACE(rate);
        Director::getInstance()->setAnimationInterval(1.0 / rate);
        Node* node = startScene();
        int calls = 0, framesUntilCall = 0;
        node->runAction(Sequence::create({DelayTime::create(0.8f), CallFunc::create([&] { ++calls; })}));
        // The bound ends the loop if the call never comes, so the test fails and doesn't hang.
        while (calls == 0 && framesUntilCall < 1000) {
            ++framesUntilCall;
            runFrames(1);
        }
        // Expected are 24, 40, 48 and 60 frames. Adding 0.5 before the cast guards against a
        // product just below the whole number, which would lose a frame.
        EXPECT_EQ(framesUntilCall, static_cast<int>(0.8 * rate + 0.5));
        // A few frames more show that the finished sequence doesn't call again.
        runFrames(5);
        EXPECT_EQ(calls, 1);
        // A director refuses runWithScene while a scene runs, so the next rate needs a new one.
        // The new one has to be switched to the virtual clock again.
        Director::purgeDirector();
        Director::getInstance()->setVirtualClock(true);
    }
}

TEST_F(ActionTest, FadeInIsHalfWayAtHalfItsDuration) {
    Node* node = startScene();
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.3f));
    runFrames(9); // 0.15 s
    // Half of 255 is 127.5, and the tolerance allows rounding either way.
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    runFrames(9);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndValues) {
    Node* node = startScene();
    node->setPosition(10, 10);
    // Move and scale run side by side on one node. After 15 of the 30 frames x is 10 + 100 / 2 =
    // 60, y is 10 + 50 / 2 = 35, and the x scale is halfway from 1 to 2.
    node->runAction(MoveTo::create(0.5f, Point(110, 60)));
    node->runAction(ScaleTo::create(0.5f, 2, 3));
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
    EXPECT_NEAR(node->getPositionY(), 35, 0.01);
    EXPECT_NEAR(node->getScaleX(), 1.5, 0.01);
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);

    // MoveBy counts from where the node stands when it starts: 110 - 10 = 100 and 60 + 5 = 65.
    node->runAction(MoveBy::create(0.25f, Point(-10, 5)));
    node->runAction(FadeTo::create(0.25f, 55));
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 65);
    EXPECT_EQ(node->getOpacity(), 55);
    node->runAction(FadeOut::create(0.1f));
    runFrames(6);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, SequenceFromAnArray) {
    struct Case {
        const char* name;
        int actions;
        bool withStranger;
        bool expectSequence;
    };
    const Case cases[] = {
        {"empty array gives null", 0, false, false},
        {"one action is paired with an empty action", 1, false, true},
        {"three actions chain", 3, false, true},
        {"an entry that is no action gives null", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array* array = Array::create();
        // The delays last 0.1, 0.2, 0.3 s and so on, so n of them take 0.1 * n * (n + 1) / 2,
        // which is 0.6 s for three.
        for (int i = 0; i < c.actions; ++i) array->addObject(DelayTime::create(0.1f * (i + 1)));
        // A Node can sit in an Array like an action, so the factory has to check the type of its
        // entries.
        if (c.withStranger) array->addObject(Node::create());
        Sequence* sequence = Sequence::create(array);
        EXPECT_EQ(sequence != nullptr, c.expectSequence);
        if (!sequence) continue;
        if (c.actions == 1) {
            // A sequence always has two halves. The filler must take no time, as the duration
            // check below expects 0.1 s for one action.
            EXPECT_NE(dynamic_cast<ExtraAction*>(sequence->getAction(1)), nullptr);
        }
        EXPECT_NEAR(sequence->getDuration(), 0.1f * c.actions * (c.actions + 1) / 2, 1e-5);
    }
    // The cast selects the overload that takes an Array pointer.
    EXPECT_EQ(Sequence::create(static_cast<Array*>(nullptr)), nullptr);
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
}

TEST_F(ActionTest, SequenceOfOneActionRunsIt) {
    Node* node = startScene();
    int calls = 0;
    // A lone call has no duration, so the whole sequence is over at once and must still call
    // exactly once.
    Array* array = Array::create();
    array->addObject(CallFunc::create([&] { ++calls; }));
    node->runAction(Sequence::create(array));
    runFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatForeverRestartsAndCarriesTheOvershoot) {
    Node* node = startScene();
    int calls = 0;
    // A round takes six frames. What a round runs over must count toward the next, or rounding
    // errors would add up and the tenth call could slip past frame 60.
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    runFrames(60); // one second: ten rounds of 0.1 s
    EXPECT_EQ(calls, 10);
    // The repeat never finishes by itself, so it still counts as running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Node* node = startScene();
    auto* outside = new Node(); // kept across frames, so not autoreleased
    outside->runAction(MoveBy::create(0.1f, Point(10, 0)));
    // Ten frames last longer than the 0.1 s move, so a node still at 0 shows that the action
    // waited and didn't run unseen.
    runFrames(10);
    EXPECT_EQ(outside->getPositionX(), 0);
    node->addChild(outside);
    // The parent holds the node from here on, so the test gives up its own reference. Releasing
    // before addChild would destroy the node.
    outside->release();
    runFrames(10);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 10);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = startScene();
    Action* tagged = DelayTime::create(1);
    tagged->setTag(7);
    // An action nobody has tagged carries kInvalidTag, so a search for a real tag can't find it by
    // accident.
    EXPECT_EQ(DelayTime::create(1)->getTag(), Action::kInvalidTag);
    node->runAction(tagged);
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The untagged delay is still there: stopping by tag touches the matching action alone.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallThatEndsItsOwnNodeLeavesTheManagerSound) {
    Node* node = startScene();
    Node* victim = Node::create();
    node->addChild(victim);
    int later = 0;
    // The call removes its node (the last reference) and stops the node's other actions.
    victim->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([victim] {
                                            // This runs while the manager is stepping the victim's
                                            // actions, so the node and its entry go away in the
                                            // middle of that pass.
                                            victim->removeFromParentAndCleanup(true);
                                        })}));
    // Would raise later at 0.5 s, well within the 60 frames, if removing the node left its other
    // actions running.
    victim->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++later; })}));
    node->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++later; })}));
    runFrames(60);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(later, 1); // only the action of the surviving node
}

TEST_F(ActionTest, AnActionRunningOnOneNodeIsRefusedForAnother) {
    Node* first = startScene();
    Node* second = Node::create();
    first->getParent()->addChild(second);
    // Covers 60 points in one second, one point a frame, so the position can be read as a frame
    // count.
    MoveBy* move = MoveBy::create(1, Point(60, 0));
    move->retain(); // for the second run at the end
    first->runAction(move);
    second->runAction(move);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    // The refused run must not take over the target, or the move would go on with the second node.
    EXPECT_EQ(move->getTarget(), first);
    // The second node goes; the action goes on moving the first, and only the first.
    second->removeFromParentAndCleanup(true);
    runFrames(30);
    EXPECT_NEAR(first->getPositionX(), 30, 0.01);
    // Together 70 frames, ten more than the move needs, so the position has to stop at 60.
    runFrames(40);
    EXPECT_NEAR(first->getPositionX(), 60, 0.01);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);

    // Once done, the same action may run again, on any node.
    Node* third = Node::create();
    first->getParent()->addChild(third);
    third->runAction(move);
    EXPECT_EQ(third->numberOfRunningActions(), 1u);
    move->release();
}

TEST_F(ActionTest, CallFuncCallsItsMemberAndItsScriptHandler) {
    struct Listener : Ref {
        int calls = 0;
        void onCall() { ++calls; }
    };
    std::vector<std::string> calls;
    // The recorder adds a line to calls for what the script side is asked to run, which makes that
    // half of the CallFunc visible.
    ScriptEngineManager::sharedManager()->setScriptEngine(new enginetest::RecordingScriptEngine(&calls));
    Node* node = startScene();
    auto* listener = new Listener();
    CallFunc* call = CallFunc::create(listener, &Listener::onCall);
    call->registerScriptHandler(3);
    node->runAction(call);
    // One reference belongs to the test, the other to the action, so the listener can't vanish
    // before the call.
    EXPECT_EQ(listener->retainCount(), 2u); // the action keeps its target object
    runFrames(2);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"callfunc"});
    // The pool may hold the last reference to the finished action. Once that goes, the action
    // gives up the listener and the count is back to 1.
    PoolManager::instance().currentPool().clear();
    EXPECT_EQ(listener->retainCount(), 1u);
    listener->release();
}

} // namespace
