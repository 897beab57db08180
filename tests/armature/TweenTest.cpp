/*
 * Drives the tween of a single bone directly and checks the pose and the display it produces. A
 * test builds a track of key frames, hands it to play() with the lengths of the transition and the
 * main part, and then advances the tween in steps of one frame. The animation's own clock is never
 * started, so the results depend on the tween alone. The last test needs no armature and checks
 * the easing curves.
 */
#include "ArmatureTestSupport.h"
#include "NativeArmatureData.h"

#include "armature/animation/Tween.h"
#include "armature/nodes/Bone.h"

using namespace Kelvra::KvArmature;
using namespace armature_test;

namespace {

// The tween of bone "hip" (three displays) of an armature "walker", driven frame by frame.
class TweenTest : public ArmatureTest {
protected:
    // Three displays give the key frames the indices 0 to 2 to choose from.
    void SetUp() override {
        ArmatureTest::SetUp();
        defineArmature("walker", {{"hip", "", 3}});
        armature = Armature::create("walker");
        hip = armature->getBone("hip");
        tween = hip->getTween();
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) tween->update(frames(1));
    }
    // The interpolated x, which makes the progress between two key frames easy to read.
    float poseX() const { return tween->getTweenNode()->x; }

    Armature* armature = nullptr;
    Bone* hip = nullptr;
    Tween* tween = nullptr;
};

TEST_F(TweenTest, ASingleKeyFrameTakesFullEffectAtTheFirstUpdate) {
    MovementBoneData* track = makeTrack({{3, 12, 0, 1}});
    track->getFrame(0)->z = 4;
    track->getFrame(0)->alpha = 128;
    tween->play(track, 0, 3, 1, 0);
    step();
    EXPECT_FLOAT_EQ(poseX(), 12);
    EXPECT_EQ(tween->getTweenNode()->alpha, 128);
    EXPECT_EQ(hip->getDisplayIndex(), 1);
    // Complete although the play() call asked for a loop: with one key frame there is nothing to
    // move towards.
    EXPECT_TRUE(tween->getIsComplete());
}

TEST_F(TweenTest, TheTracksScaleStretchesTheMainPart) {
    tween->play(makeTrack({{2}, {2}}, 0.55f), 0, 10, 1, 0);
    EXPECT_EQ(tween->getDurationTween(), 5); // 5.5 truncated
}

TEST_F(TweenTest, TheIntervalSearchReturnsTheProgressInsideTheKeyFrameInterval) {
    tween->play(makeTrack({{4}, {6}}), 0, 20, 1, 0);
    // Halfway through the 10-frame cycle lies the second interval, 1 frame of its 6 gone.
    EXPECT_FLOAT_EQ(tween->updateFrameData(0.5f, false), 1.0f / 6);
}

TEST_F(TweenTest, AHeldKeyFrameJumpsAndStaysUntilTheNextIsReached) {
    tween->play(makeTrack({{2, 10, 10000}, {2, 20, 0}, {2, 30, 0}}), 0, 6, 1, 0);
    // The easing of 10000 holds the first pose: without it frame 1 would already be at 15. Frame 3
    // is halfway from 20 to 30.
    const float expected[] = {10, 10, 20, 25}; // frames 0 to 3 of the cycle
    for (float x : expected) {
        step();
        EXPECT_NEAR(poseX(), x, 1e-4);
    }
}

TEST_F(TweenTest, AKeyFrameFollowedByAHiddenOneHidesTheBoneAtOnce) {
    // Starts from a visible display, so the -1 below must come from the track.
    hip->changeDisplayByIndex(0, 0);
    tween->play(makeTrack({{2, 0, 0, 2}, {2, 0, 0, -1}}), 0, 4, 1, 0);
    step();
    EXPECT_EQ(hip->getDisplayIndex(), -1);
}

TEST_F(TweenTest, BetweenTwoHiddenKeyFramesThePoseStays) {
    tween->play(makeTrack({{2, 5}, {2, 15}}), 0, 4, 1, 0);
    step();
    FrameData* before = FrameData::create();
    // Progress 1 is the end of the interval from 5 to 15, so the record gets x = 15.
    tween->tweenNodeTo(1, before);
    MovementBoneData* hidden = makeTrack({{1, 100, 0, -1}, {1, 200, 0, -1}});
    tween->setBetween(hidden->getFrame(0), hidden->getFrame(1));
    FrameData* after = FrameData::create();
    tween->tweenNodeTo(1, after);
    EXPECT_FLOAT_EQ(after->x, before->x);
    // Neither 100 nor 200: the values of hidden key frames are not taken over.
    EXPECT_FLOAT_EQ(after->x, 15);
}

TEST_F(TweenTest, ADelayedLoopingTrackStartsPartWayThroughItsCycle) {
    tween->play(makeTrack({{2}, {2}}, 1, 0.25f), 0, 8, 1, 0);
    step();
    // A delay of 0.25 starts the cycle at 1 - 0.25 = 0.75; the first update adds no frame to that.
    EXPECT_FLOAT_EQ(tween->getCurrentFrame(), 6); // 0.75 of 8 frames
    EXPECT_EQ(tween->getLoop(), 0);
}

TEST_F(TweenTest, TracksWithoutKeyFramesOrWithoutLengthNeitherReadNorHang) {
    tween->play(makeTrack({}), 0, 4, 1, 0);
    EXPECT_TRUE(tween->getIsComplete());
    step(3);
    tween->play(makeTrack({{0}, {0}}), 0, 4, 1, 0);
    step(3); // key frames that add no time: the search gives up
    EXPECT_FALSE(tween->getIsComplete());
}

TEST(TweenEaseTest, EaseCurvesByEasingValue) {
    struct Case {
        float p, e, expected;
    };
    // An easing of 1 matches sin(p·pi/2) and -1 matches 1 - cos(p·pi/2), while 0 leaves p as it
    // is. An easing of 2 passes through the middle at the half.
    const Case cases[] = {{0.5f, 2, 0.5f}, {0.5f, 1, 0.70710677f}, {0.5f, -1, 0.29289322f}, {0.25f, 0, 0.25f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Tween::getEaseValue(c.p, c.e), c.expected) << c.p << ", " << c.e;
}

} // namespace
