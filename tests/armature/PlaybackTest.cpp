/*
 * Plays movements on armatures built in code and checks the events raised, the progress of the
 * clock and what reaches the bones. A test first adds movements to the registered animation data,
 * then creates an armature, calls play() and feeds update() with time steps given in frames. The
 * armature reports to a recording receiver as "type:id" strings, which the tests compare in order.
 * Later tests cover objects that go away during playback, where the autorelease pool and the
 * armature registry decide how long an armature lives.
 */
#include "ArmatureTestSupport.h"
#include "NativeArmatureData.h"

#include "armature/animation/Animation.h"
#include "armature/animation/Tween.h"
#include "armature/datas/MovementFrameData.h"
#include "armature/nodes/ArmatureMap.h"
#include "armature/nodes/Bone.h"

using namespace Kelvra::KvArmature;
using namespace armature_test;

namespace {

using Events = std::vector<std::string>;

// An armature "walker" with two bones; its movements are added per test. Playback runs on the
// director's interval of 1/60 s.
class PlaybackTest : public ArmatureTest {
protected:
    // The armature's data has to be registered before a test can add movements to it, as
    // addMovement() looks the animation up by this name. Both bones have one display without a
    // sprite, so display index 0 exists for the tracks to show.
    void SetUp() override {
        ArmatureTest::SetUp();
        defineArmature("walker", {{"hip"}, {"leg", "hip"}});
    }
    // The receiver is attached before anything plays, so the very first event is caught. Two
    // armatures made here in one test report to the same receiver.
    Armature* makeWalker() {
        Armature* armature = Armature::create("walker");
        armature->setAnimationCallback(&receiver);
        return armature;
    }
    // Plays `name`, then takes the events of `updates` updates of `dt` seconds each.
    Events playAndUpdate(Armature* armature, const char* name, std::initializer_list<float> updates, int durationTo = -1,
                         int durationTween = -1, int loop = -1, int easing = 10000) {
        // The defaults, -1 three times and 10000 for the easing, leave the value to the movement's
        // own data.
        armature->getAnimation()->play(name, durationTo, durationTween, loop, easing);
        for (float dt : updates) armature->update(dt);
        // A copy of what has been recorded since the receiver was last cleared, not just since
        // this play().
        return receiver.events;
    }

    // Gathers events over the whole test; tests with several phases clear it in between.
    RecordingReceiver receiver;
};

TEST_F(PlaybackTest, ALoopingMovementStartsAtItsFirstUpdate) {
    addMovement("walker", "walk", 30, 10, 30, true);
    Armature* armature = makeWalker();
    EXPECT_EQ(playAndUpdate(armature, "walk", {frames(1)}), (Events{"start:walk"}));
    Animation* animation = armature->getAnimation();
    EXPECT_EQ(animation->getLoop(), 0);
    EXPECT_EQ(animation->getTotalFrames(), 30);
    // One frame of the ten-frame transition, 1/10. Measured against the 30 frames of the main part
    // it would be 1/30.
    EXPECT_FLOAT_EQ(animation->getCurrentPrecent(), 0.1f);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 1);
    EXPECT_FALSE(animation->getIsComplete());
    // One event, so one entry: the receiver is told which armature raised it.
    EXPECT_EQ(receiver.armatures, std::vector<Armature*>{armature});
}

TEST_F(PlaybackTest, EventsFollowTheLoopStates) {
    struct Case {
        const char* what;
        int duration, durationTo, durationTween;
        bool loop;
        std::vector<float> updates;
        Events events;
        bool complete;
    };
    // The columns after the text are duration, durationTo, durationTween and loop. In the looping
    // row the cycle is the 4 frames of durationTween, not the 8 of duration: with no transition
    // the first update only starts the movement, then each step of 4 frames ends one cycle.
    const Case cases[] = {
        {"a one-frame movement completes at once", 1, 5, 5, true, {frames(1)}, {"complete:m"}, true},
        {"a movement that plays once starts, then completes", 6, 2, 5, false, {frames(1), frames(4), frames(1)},
         {"start:m", "complete:m"}, true},
        // 15 frames against a 10-frame transition: 5 frames over, 1.25 main parts of 4.
        {"a long first frame overshoots into the end", 10, 10, 4, false, {frames(15)}, {"complete:m"}, true},
        {"a looping movement reports each cycle", 8, 0, 4, true, {frames(1), frames(4), frames(4)},
         {"start:m", "loopComplete:m", "loopComplete:m"}, false},
        {"an empty main part ends as it starts", 6, 2, 0, false, {frames(1)}, {"complete:m"}, true},
    };
    for (const Case& c : cases) {
        receiver.events.clear();
        // The name m is used again in each round, so the movement added last has to be the one
        // that plays.
        addMovement("walker", "m", c.duration, c.durationTo, c.durationTween, c.loop);
        Armature* armature = makeWalker();
        armature->getAnimation()->play("m");
        for (float dt : c.updates) armature->update(dt);
        EXPECT_EQ(receiver.events, c.events) << c.what;
        EXPECT_EQ(armature->getAnimation()->getIsComplete(), c.complete) << c.what;
        if (c.complete) {
            // A completed movement rests at exactly 1, even when the last step ran far past the
            // end.
            EXPECT_FLOAT_EQ(armature->getAnimation()->getCurrentPrecent(), 1) << c.what;
        }
        // Takes this round's armature out of the registry, so that it does not stay registered
        // through the next round.
        armature->remove_from_dict();
    }
}

TEST_F(PlaybackTest, ALongFrameCountsEveryCycleButRaisesOneEvent) {
    addMovement("walker", "walk", 30, 0, 30, true);
    Armature* armature = makeWalker();
    // Without a transition the first update raises the start event and leaves the clock at frame
    // 0. The 75 frames below therefore count from zero: 75 / 30 = 2.5, which is two cycles and a
    // half. Counting this frame too would give 76 / 30 and a progress of 0.53.
    playAndUpdate(armature, "walk", {frames(1)});
    receiver.events.clear();
    armature->update(frames(75)); // two and a half cycles
    EXPECT_EQ(receiver.events, (Events{"loopComplete:walk"}));
    EXPECT_EQ(armature->getAnimation()->getLoop(), 2);
    EXPECT_NEAR(armature->getAnimation()->getCurrentPrecent(), 0.5, 1e-4);
}

TEST_F(PlaybackTest, OpenValuesTakeTheMovementsOwnAndALoopValueIsNoCount) {
    addMovement("walker", "once", 6, 0, 5, false, 2.7f);
    addMovement("walker", "looping", 6, 0, 5, true);
    Armature* armature = makeWalker();
    Animation* animation = armature->getAnimation();

    animation->play("once", -1, -1, 5, 10000); // loops whatever the data says
    for (int i = 0; i < 20; ++i) armature->update(frames(1));
    EXPECT_FALSE(animation->getIsComplete());
    // The first of the 20 updates only starts the movement. The other 19 frames hold three full
    // cycles of 5, with 4 frames left over.
    EXPECT_GE(animation->getLoop(), 3);
    EXPECT_EQ(animation->getTweenEasing(), 2); // the movement's 2.7, truncated

    receiver.events.clear();
    animation->play("looping", -1, -1, 0, 7); // plays once whatever the data says
    // One update to start and five frames to play would do; the rest show that nothing more is
    // raised after completion.
    for (int i = 0; i < 10; ++i) armature->update(frames(1));
    EXPECT_EQ(receiver.events, (Events{"start:looping", "complete:looping"}));
    EXPECT_EQ(animation->getTweenEasing(), 7);
    EXPECT_EQ(animation->getDuration(), 5); // a movement that plays once ends a frame early
}

TEST_F(PlaybackTest, ChildArmatureDisplaysOffsetTheZOrdersOfTheBonesAfterThem) {
    defineArmature("four", {{"a"}, {"b"}, {"c"}, {"d"}});
    defineArmature("three", {{"a"}, {"b"}, {"c"}});
    // The first bone has one child display of 4 bones, the second has two of 3 bones each, and
    // neither has sprite displays.
    defineArmature("mount", {{"first", "", 0, "four"}, {"second", "", 0, "three", 2}, {"third"}});
    addMovement("mount", "idle", 4, 0, 4, true);
    Armature* armature = Armature::create("mount");
    armature->getAnimation()->play("idle");
    EXPECT_EQ(armature->getBone("first")->getzorderOffset(), 0);
    // Only the bones before this one count: its own child armatures do not move it.
    EXPECT_EQ(armature->getBone("second")->getzorderOffset(), 4);
    // 4 + 3 + 3: both child displays of the second bone are added up, not just the one that could
    // be showing.
    EXPECT_EQ(armature->getBone("third")->getzorderOffset(), 10);
}

TEST_F(PlaybackTest, ABoneWithoutATrackShowsNothingAndItsTweenStops) {
    addMovement("walker", "show", 4, 0, 4, true, 0, {{"hip", makeTrack({{2}, {2}})}, {"leg", makeTrack({{2}, {2}})}});
    // The leg is left out here, although the first movement gave it a track.
    addMovement("walker", "hipOnly", 4, 0, 4, true, 0, {{"hip", makeTrack({{2}, {2}})}});
    Armature* armature = makeWalker();
    playAndUpdate(armature, "show", {frames(1)});
    Bone* leg = armature->getBone("leg");
    EXPECT_EQ(leg->getDisplayIndex(), 0);
    EXPECT_FALSE(leg->getTween()->getIsComplete());
    armature->getAnimation()->play("hipOnly");
    // Checked without an update in between: play() itself hides the bone and stops its tween, so
    // no pose of the old movement is left running.
    EXPECT_EQ(leg->getDisplayIndex(), -1);
    EXPECT_TRUE(leg->getTween()->getIsComplete());
    EXPECT_EQ(armature->getBone("hip")->getDisplayIndex(), 0);
}

TEST_F(PlaybackTest, AnimationScaleSlowsTheAnimationAndEveryTween) {
    addMovement("walker", "walk", 30, 0, 30, true, 0, {{"hip", makeTrack({{15}, {15}})}});
    Armature* armature = makeWalker();
    Animation* animation = armature->getAnimation();
    playAndUpdate(armature, "walk", {frames(1)});
    animation->setAnimationScale(2);
    // The animation keeps the reciprocal of the value it is given, so setting 2 reads back as 0.5
    // and one frame of time moves the clock by half a frame.
    EXPECT_FLOAT_EQ(animation->getAnimationScale(), 0.5f);
    Tween* hip = armature->getBone("hip")->getTween();
    Tween* leg = armature->getBone("leg")->getTween();
    EXPECT_FLOAT_EQ(hip->getAnimationScale(), 0.5f);
    // The leg has no track in this movement, yet its tween takes the new speed as well, so a later
    // movement would find it in step.
    EXPECT_FLOAT_EQ(leg->getAnimationScale(), 0.5f);
    const float before = animation->getCurrentFrame();
    armature->update(frames(1));
    EXPECT_NEAR(animation->getCurrentFrame() - before, 0.5, 1e-5);

    // A tween's own setter keeps the value as given, unlike the animation's. The odd 3 serves as a
    // marker: if the next call passed the speed on again, it would turn into 0.5.
    leg->setAnimationScale(3);
    animation->setAnimationScale(2); // the speed already set: nothing changes
    EXPECT_FLOAT_EQ(leg->getAnimationScale(), 3);
}

TEST_F(PlaybackTest, PlayByIndexRefusesAnIndexOutsideTheNames) {
    addMovement("walker", "a", 4, 0, 4, true);
    addMovement("walker", "b", 4, 0, 4, true);
    Armature* armature = makeWalker();
    Animation* animation = armature->getAnimation();
    EXPECT_EQ(animation->getMovementCount(), 2);
    EXPECT_FALSE(animation->playByIndex(-1));
    // The two names have the indices 0 and 1, so 2 is refused just as -1 is.
    EXPECT_FALSE(animation->playByIndex(2));
    EXPECT_TRUE(animation->getIsComplete()); // nothing plays
    EXPECT_TRUE(animation->playByIndex(1));
    EXPECT_EQ(animation->getMovementName(), "b");
}

TEST_F(PlaybackTest, StopEndsWithoutAnEventAndFreezesTheClock) {
    addMovement("walker", "walk", 30, 0, 30, true);
    Armature* armature = makeWalker();
    // The second update brings the clock to frame 3, so the 0 read after stop() is a real reset.
    playAndUpdate(armature, "walk", {frames(1), frames(3)});
    receiver.events.clear();
    armature->getAnimation()->stop();
    // Longer than the 30-frame cycle: a clock still running would have raised loopComplete.
    armature->update(frames(40));
    EXPECT_TRUE(armature->getAnimation()->getIsComplete());
    EXPECT_FLOAT_EQ(armature->getAnimation()->getCurrentFrame(), 0);
    EXPECT_TRUE(receiver.events.empty());
}

TEST_F(PlaybackTest, AnUnknownMovementOrNoDataPlaysNothing) {
    Armature* armature = makeWalker();
    armature->getAnimation()->play("nothing");
    EXPECT_TRUE(logged("walker has no movement nothing"));
    Armature* bare = Armature::create("unregistered");
    bare->getAnimation()->play("walk");
    // An armature without data must also stand being updated after the failed play().
    bare->update(frames(1));
    EXPECT_TRUE(bare->getAnimation()->getIsComplete());
    EXPECT_TRUE(logged("Armature (unregistered): no data file registered it"));
}

TEST_F(PlaybackTest, AnEventHandlerMayDropTheArmatureItCameFrom) {
    // The receiver takes the armature out of the registry, its last holder, inside the update.
    struct DroppingReceiver : ArmatureAnimationCallback {
        // Runs in the middle of update(), on the start event.
        void onMovementEvent(Armature* armature, const char*, const char*) override { armature->remove_from_dict(); }
    } dropping;
    addMovement("walker", "walk", 30, 0, 30, true, 0, {{"hip", makeTrack({{30}})}});
    Armature* armature = Armature::create("walker");
    armature->setAnimationCallback(&dropping);
    armature->getAnimation()->play("walk");
    // Drops the reference the pool took in create(). Without this the armature would outlive the
    // callback anyway and the test would show nothing.
    endFrame(); // only the registry holds it now
    armature->update(frames(1));
    // The armature pointer may be stale by now, so only the registry is asked.
    EXPECT_EQ(Armature::getArmatureMap()->count(), 0u);
}

TEST_F(PlaybackTest, AMovementPlayerBoundToAnotherArmatureForgetsItWhenItGoes) {
    addMovement("walker", "walk", 30, 0, 30, true, 0, {{"hip", makeTrack({{30}})}});
    Armature* owner = makeWalker();
    Armature* bound = makeWalker();
    owner->setAnimation(Animation::create(bound)); // plays bound's bones, held by owner
    // The new player is given the animation data by hand, and before play(), which looks the
    // movement up in it.
    owner->getAnimation()->setData(ArmatureDataManager::sharedArmatureDataManager()->getAnimationData("walker"));
    owner->getAnimation()->play("walk");
    // Both holders have to let go, the registry here and the pool in endFrame(), before the
    // armature is destroyed.
    bound->remove_from_dict();
    endFrame(); // bound goes; owner's player must not reach it any more
    ASSERT_EQ(owner->getAnimation()->getArmature(), nullptr);
    owner->update(frames(2));
    // The clock goes on without an armature: the looping movement is still playing.
    EXPECT_FALSE(owner->getAnimation()->getIsComplete());
    EXPECT_TRUE(receiver.events.empty()); // the events had no armature to go to
}

TEST_F(PlaybackTest, MovementLevelFramesRaiseTheirEventsAndStartTheirMovement) {
    MovementData* walk = addMovement("walker", "walk", 10, 0, 10, true);
    addMovement("walker", "rest", 4, 0, 4, true);
    struct Span {
        int start, duration;
        const char* event;
        const char* sound;
        const char* movement;
    };
    // The spans join end to end over the 10 frames: 0 to 5, 5 to 8 and 8 to 10. Each sets a single
    // kind of effect, so its result can be told apart.
    for (const Span& span : {Span{0, 5, "step", "", ""}, Span{5, 3, "", "thud", ""}, Span{8, 2, "", "", "rest"}}) {
        MovementFrameData* frame = MovementFrameData::create();
        frame->start = span.start, frame->duration = span.duration;
        frame->event = span.event, frame->sound = span.sound, frame->movement = span.movement;
        walk->addMovFrameData(frame);
    }
    Armature* armature = makeWalker();
    Animation* animation = armature->getAnimation();
    animation->play("walk");
    // Progress is turned into a frame of the movement: 0.1 is frame 1 and 0.2 frame 2, both in the
    // first span; 0.6 is frame 6 in the second and 0.9 frame 9 in the third. As update() is not
    // called, no start event joins the list.
    animation->updateFrameData(0.1f);
    animation->updateFrameData(0.2f); // the same span: nothing new
    animation->updateFrameData(0.6f);
    animation->updateFrameData(0.9f);
    EXPECT_EQ(receiver.events, (Events{"movementEventFrame:step", "soundFrame:thud"}));
    EXPECT_EQ(animation->getMovementName(), "rest");
}

} // namespace
