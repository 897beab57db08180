/*
 * Drives a Scheduler by hand, without a window or a frame loop, and checks which targets it calls,
 * when and in what order. Each call to update stands for one frame, usually 1/60 s long. Recorder
 * targets write their calls into a log that the tests compare with the expected one. Callbacks and
 * recorders refer to locals of the test, so the scheduler is released before those go out of
 * scope.
 */
#include "EngineTestSupport.h"

#include "engine/director/Scheduler.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A target that writes what it is called with into a shared list.
struct Recorder : Ref {
    Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void update(float) override { log->push_back(name); }
    void tick(float elapsed) {
        // Rounds to whole milliseconds, so a frame of 16.67 ms reads as 17 and float noise does
        // not reach the log. The entry is written before onTick runs, so the call is logged even
        // when onTick unschedules its own target.
        log->push_back(name + ":" + std::to_string(static_cast<int>(elapsed * 1000 + 0.5f)));
        if (onTick) onTick();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onTick;
};

constexpr float kFrame = 1.0f / 60;

TEST(SchedulerTest, UpdatesRunByPriorityThenInTheOrderScheduled) {
    std::vector<std::string> log;
    auto* scheduler = new Scheduler();
    Recorder a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
    scheduler->scheduleUpdateForTarget(&a, 5, false);
    scheduler->scheduleUpdateForTarget(&b, -1, false);
    scheduler->scheduleUpdateForTarget(&c, 5, false);
    scheduler->scheduleUpdateForTarget(&d, 0, false);
    scheduler->update(kFrame);
    // Lower priorities come first: b at -1, d at 0, then a and c, which share 5 and keep the order
    // in which they were scheduled.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "a", "c"}));
    log.clear();
    scheduler->pauseTarget(&d);
    scheduler->unscheduleUpdateForTarget(&a);
    scheduler->update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(scheduler->isTargetPaused(&d));
    scheduler->release();
}

TEST(SchedulerTest, SelectorsKeepTheirIntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> firingFrames;
    };
    // An interval of 0 fires each frame. Without a delay the first call comes after one interval,
    // and repeat counts the calls after it: 0.05 s is 3 frames, so repeat 2 gives frames 3, 6 and
    // 9. A delay replaces the first interval: 0.05 s and then 2 frames give 3 and 5.
    const Case cases[] = {
        {"every frame", 0, Scheduler::kRepeatForever, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"every 0.1 s", 0.1f, Scheduler::kRepeatForever, 0, {6}},
        {"twice after the first", 0.05f, 2, 0, {3, 6, 9}},
        {"once after a delay", 0, 0, 0.1f, {6}},
        {"delay then every 2 frames", 2 * kFrame, 1, 0.05f, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto* scheduler = new Scheduler();
        auto* target = new Recorder(&log, "t");
        // The cast turns a member of Recorder into the scheduler's selector type, so the target
        // given with it has to be a Recorder.
        scheduler->scheduleSelector(static_cast<SEL_SCHEDULE>(&Recorder::tick), target, c.interval, c.repeat, c.delay,
                                    false);
        std::vector<int> fired;
        for (int frame = 1; frame <= 10; ++frame) {
            const std::size_t before = log.size();
            scheduler->update(kFrame);
            if (log.size() > before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, c.firingFrames);
        // The scheduler goes first, as the endless cases are still scheduled for the target at
        // this point.
        scheduler->release();
        target->release();
    }
}

TEST(SchedulerTest, ASelectorGetsTheTimeSinceItsLastCall) {
    std::vector<std::string> log;
    auto* scheduler = new Scheduler();
    Recorder target(&log, "t");
    scheduler->scheduleSelector(static_cast<SEL_SCHEDULE>(&Recorder::tick), &target, 0.1f, false);
    for (int i = 0; i < 12; ++i) scheduler->update(kFrame);
    // 12 frames hold two intervals of 6. The selector gets 0.1 s both times, not the length of one
    // frame (17) and not the total since it was scheduled (200).
    EXPECT_EQ(log, (std::vector<std::string>{"t:100", "t:100"}));
    scheduler->release();
}

TEST(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheUpdate) {
    std::vector<std::string> log;
    auto* scheduler = new Scheduler();
    Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
    const auto tick = static_cast<SEL_SCHEDULE>(&Recorder::tick);
    // a removes b before b's turn and schedules c, which starts in the next frame.
    a.onTick = [&] {
        scheduler->unscheduleSelector(tick, &b);
        scheduler->scheduleSelector(tick, &c, 0, false);
        scheduler->unscheduleSelector(tick, &a);
    };
    scheduler->scheduleSelector(tick, &a, 0, false);
    scheduler->scheduleSelector(tick, &b, 0, false);
    scheduler->update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:17"}));
    scheduler->update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:17", "c:17"}));
    EXPECT_FALSE(scheduler->isScheduled(tick, &a));
    EXPECT_TRUE(scheduler->isScheduled(tick, &c));

    // A frame that only adds (nothing removed) also starts the new entries in the next frame,
    // an update at a priority ahead of the others among them.
    Recorder d(&log, "d"), e(&log, "e");
    scheduler->scheduleUpdateForTarget(&e, 5, false);
    c.onTick = [&] {
        scheduler->scheduleSelector(tick, &d, 0, false);
        scheduler->scheduleUpdateForTarget(&d, -5, false);
        c.onTick = nullptr;
    };
    log.clear();
    scheduler->update(kFrame);
    // Updates run before selectors, so e precedes c. Neither entry of d appears yet, although its
    // priority of -5 is ahead of e; in the next frame its update leads and its selector comes
    // after c's.
    EXPECT_EQ(log, (std::vector<std::string>{"e", "c:17"}));
    log.clear();
    scheduler->update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"d", "e", "c:17", "d:17"}));
    scheduler->release();
}

TEST(SchedulerTest, KeyedFunctionsPauseResumeAndUnschedule) {
    auto* scheduler = new Scheduler();
    int calls = 0;
    Recorder owner(nullptr, "owner");
    scheduler->schedule([&](float) { ++calls; }, &owner, "count", 0, Scheduler::kRepeatForever, 0, false);
    scheduler->update(kFrame);
    scheduler->pauseTarget(&owner);
    scheduler->update(kFrame);
    scheduler->resumeTarget(&owner);
    scheduler->update(kFrame);
    // One call before the pause and one after resuming; the paused frame is not made up for.
    EXPECT_EQ(calls, 2);
    scheduler->unscheduleAllForTarget(&owner);
    EXPECT_FALSE(scheduler->isScheduled("count", &owner));
    scheduler->update(kFrame);
    EXPECT_EQ(calls, 2);
    scheduler->setTimeScale(0.5f);
    float seen = 0;
    scheduler->schedule([&](float dt) { seen = dt; }, nullptr, "scaled", 0, 0, 0, false);
    scheduler->update(0.1f);
    // The time scale applies before the callback sees the time: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(seen, 0.05f);
    scheduler->release();
}

} // namespace
