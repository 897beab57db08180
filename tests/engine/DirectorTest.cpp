/*
 * Steps the Director through its frames and checks the scene stack, the notification node,
 * stopping and pausing, and the source of the frame time. Scene changes are requests that take
 * effect in a later frame, so the tests call runFrames between a request and its check.
 * CountingNode shows from inside the tree how often updates arrive and how much time they bring.
 * The clock is virtual unless a test injects its own.
 */
#include "EngineTestSupport.h"

#include "engine/director/ClockSource.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <algorithm>

using namespace engine;
using enginetest::EngineTest;

namespace {

class DirectorTest : public EngineTest {};

// A node that counts its updates and the time they add up to.
struct CountingNode : Node {
    // The node puts itself in the autorelease pool, so tests create it with new and don't release
    // it. It must be handed to an owner before the pool is next cleared.
    CountingNode() {
        autorelease();
        scheduleUpdate();
    }
    void update(float dt) override {
        ++updates;
        seconds += dt;
    }
    int updates = 0;
    double seconds = 0;
};

TEST_F(DirectorTest, SceneStackRunsPushesPopsAndReplaces) {
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    director->runWithScene(first);
    director->runWithScene(Scene::create()); // refused: a scene runs already
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    Scene* second = Scene::create();
    director->pushScene(second);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    // A covered scene stops running but stays on the stack, ready for popScene.
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(director->getSceneCount(), 2u);
    Scene* third = Scene::create();
    director->replaceScene(third);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), third);
    // Replacing swaps the top scene, so the count stays at 2 and first still lies below.
    EXPECT_EQ(director->getSceneCount(), 2u);
    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    // Two pushes within one frame leave three scenes on the stack, so popToRootScene has more than
    // one to remove.
    director->pushScene(Scene::create());
    director->pushScene(Scene::create());
    runFrames(1);
    director->popToRootScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, NotificationNodeRunsWhateverSceneIsShown) {
    Director* director = Director::getInstance();
    auto* always = new CountingNode();
    director->setNotificationNode(always);
    // The node belongs to no scene that could enter it, so the test does this by hand; its updates
    // then begin.
    always->onEnter();
    runFrames(3); // no scene yet
    director->runWithScene(Scene::create());
    runFrames(2);
    director->replaceScene(Scene::create());
    runFrames(2);
    // 3 frames without a scene, 2 with the first and 2 with its replacement make 7.
    EXPECT_EQ(always->updates, 7);
    EXPECT_EQ(director->getNotificationNode(), always);
}

TEST_F(DirectorTest, StoppedAnimationNeitherUpdatesNorCountsFrames) {
    Director* director = Director::getInstance();
    auto* node = new CountingNode();
    Scene* scene = Scene::create();
    scene->addChild(node);
    director->runWithScene(scene);
    runFrames(2);
    director->stopAnimation();
    runFrames(5);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(node->updates, 3);
    // Paused: frames go on, updates do not.
    director->pause();
    runFrames(2);
    EXPECT_EQ(node->updates, 3);
    // 2 frames before the stop, 1 after the restart and 2 while paused. The five calls made while
    // stopped don't count.
    EXPECT_EQ(director->getTotalFrames(), 5u);
    director->resume();
    runFrames(1);
    EXPECT_EQ(node->updates, 4);
}

TEST_F(DirectorTest, VirtualClockAdvancesByExactlyTheIntervalEachFrame) {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 30);
    auto* node = new CountingNode();
    Scene* scene = Scene::create();
    scene->addChild(node);
    director->runWithScene(scene);
    runFrames(30);
    // The sum of 30 float steps of 1/30 s is close to one second but not exact, hence the
    // tolerance.
    EXPECT_NEAR(node->seconds, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 30);
    director->setAnimationInterval(0); // refused
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorTest, InjectedClockGivesTheTimeBetweenFrames) {
    struct ManualClock : ClockSource {
        explicit ManualClock(double* now) : time(now) {}
        double now() const override { return *time; }
        // Points to the test's variable, because the director owns the clock and the test has to
        // move the time from outside.
        double* time;
    };
    double now = 100;
    Director* director = Director::getInstance();
    director->setClockSource(std::unique_ptr<ClockSource>(new ManualClock(&now)));
    EXPECT_FALSE(director->isVirtualClock());
    director->runWithScene(Scene::create());
    runFrames(1);
    // There is no earlier frame to measure from, so the start value of 100 must not show up as
    // elapsed time.
    EXPECT_EQ(director->getDeltaTime(), 0); // a real clock's first frame
    now += 0.25;
    runFrames(1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    now -= 1; // a clock that goes back gives no negative time
    runFrames(1);
    // The difference is -1 s here, and the director reports 0 in its place.
    EXPECT_EQ(director->getDeltaTime(), 0);
}

TEST_F(DirectorTest, KeyStateArrayIsClearedWhenTheDirectorStarts) {
    const unsigned char* state = Director::getInstance()->getKeyboardState();
    EXPECT_TRUE(std::all_of(state, state + Director::kKeyboardStateSize, [](unsigned char b) { return b == 0; }));
}

TEST_F(DirectorTest, PopOfTheLastSceneEndsTheDirector) {
    Director* director = Director::getInstance();
    std::vector<std::string> log;
    director->runWithScene(Scene::create());
    runFrames(1);
    director->popScene();
    runFrames(1); // the director purges itself here
    // The old pointer is not used after the purge. getInstance makes a new director, which starts
    // without a scene.
    EXPECT_NE(Director::getInstance(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

} // namespace
