#include <gtest/gtest.h>

#include "tests/message_queue/TestClock.h"
#include "tests/window/TestWindow.h"
#include "window/WndTimerManager.h"

#include <memory>
#include <string>

namespace {

constexpr long kStart = 1700000000;

struct Fired {
    int handle;
    unsigned id;
    unsigned elapse;
    long at_ms;  // the test clock, in ms since kStart
    bool operator==(const Fired& o) const {
        return handle == o.handle && id == o.id && elapse == o.elapse && at_ms == o.at_ms;
    }
};

std::ostream& operator<<(std::ostream& os, const Fired& f) {
    return os << "{" << f.handle << "," << f.id << "," << f.elapse << " at " << f.at_ms << "}";
}

class WndTimerTest : public WindowLayerTest {
protected:
    TestClock clock{kStart};
    long now_ms = 0;

    static std::vector<Fired>& fired() {
        static std::vector<Fired> all;
        return all;
    }
    static long& clock_ms() {
        static long ms;
        return ms;
    }
    static void record(int handle, unsigned id, unsigned elapse, int reserved) {
        EXPECT_EQ(reserved, 0);
        fired().push_back({handle, id, elapse, clock_ms()});
    }
    // Hooks that the tests set for a timer function with side effects.
    static std::function<void(int, unsigned)>& on_fire() {
        static std::function<void(int, unsigned)> hook;
        return hook;
    }
    static void record_and_act(int handle, unsigned id, unsigned elapse, int reserved) {
        record(handle, id, elapse, reserved);
        if (on_fire()) on_fire()(handle, id);
    }

    void SetUp() override {
        WindowLayerTest::SetUp();
        fired().clear();
        on_fire() = nullptr;
        clock_ms() = 0;
        WndTimerManagerUpdate();  // t = 0: the manager's clock starts here
    }
    void TearDown() override {
        on_fire() = nullptr;
        WindowLayerTest::TearDown();
    }
    void step_ms(long ms) {
        TestClock::advance_ms(ms);
        clock_ms() += ms;
        WndTimerManagerUpdate();
    }
};

TEST_F(WndTimerTest, NinetyAndHundredMillisecondTimersSteppedByTwentyFireEveryHundred) {
    TestWindow five, six;
    five.SetTimer(1, 90, &record);
    six.SetTimer(1, 100, &record);
    for (int i = 0; i < 15; ++i) step_ms(20);
    const int h5 = five.GetHandle(), h6 = six.GetHandle();
    EXPECT_EQ(fired(), (std::vector<Fired>{{h5, 1, 90, 100}, {h6, 1, 100, 100}, {h5, 1, 90, 200},
                                           {h6, 1, 100, 200}, {h5, 1, 90, 300}, {h6, 1, 100, 300}}));
}

TEST_F(WndTimerTest, DueTimersFireInKeyOrder) {
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (int i = 0; i < 4; ++i) windows.push_back(std::make_unique<TestWindow>());
    SetTimer(4, 0, 10, &record);
    SetTimer(3, 7, 10, &record);
    SetTimer(3, 2, 10, &record);
    SetTimer(3, 0xFFFFFFFFu, 10, &record);
    step_ms(10);
    std::vector<std::pair<int, unsigned>> keys;
    for (const Fired& f : fired()) keys.push_back({f.handle, f.id});
    EXPECT_EQ(keys, (std::vector<std::pair<int, unsigned>>{{3, 2}, {3, 7}, {3, 0xFFFFFFFFu}, {4, 0}}));
}

TEST_F(WndTimerTest, ATimerThatKillsItselfLetsTheWalkGoOn) {
    TestWindow a, b;
    a.SetTimer(1, 0, &record_and_act);
    a.SetTimer(2, 0, &record_and_act);
    b.SetTimer(1, 0, &record_and_act);
    on_fire() = [&](int handle, unsigned id) {
        if (handle == a.GetHandle() && id == 1) a.KillTimer(1);
    };
    step_ms(20);
    step_ms(20);
    std::vector<std::pair<int, unsigned>> keys;
    for (const Fired& f : fired()) keys.push_back({f.handle, f.id});
    const int ha = a.GetHandle(), hb = b.GetHandle();
    EXPECT_EQ(keys, (std::vector<std::pair<int, unsigned>>{{ha, 1}, {ha, 2}, {hb, 1}, {ha, 2}, {hb, 1}}));
}

TEST_F(WndTimerTest, ATimerOfAWindowDestroyedDuringTheWalkDoesNotFire) {
    auto first = std::make_unique<TestWindow>();
    auto second = std::make_unique<TestWindow>();
    auto third = std::make_unique<TestWindow>();
    first->SetTimer(1, 50, &record_and_act);
    second->SetTimer(1, 50, &record_and_act);
    second->SetTimer(2, 50, &record_and_act);
    third->SetTimer(1, 50, &record_and_act);
    const int h3 = third->GetHandle();
    on_fire() = [&](int, unsigned) {
        second.reset();  // removes both of its timers, the next two in the walk
        on_fire() = nullptr;
    };
    step_ms(50);
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_EQ(fired()[1].handle, h3);
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 2u);
}

TEST_F(WndTimerTest, ATimerFunctionMayShutTheWindowLayerDown) {
    TestWindow a, b;
    a.SetTimer(1, 0, &record_and_act);
    b.SetTimer(1, 0, &record_and_act);
    on_fire() = [](int, unsigned) { ExtShutdown(); };
    step_ms(10);
    EXPECT_EQ(fired().size(), 1u) << "the walk ends with its manager";
}

TEST_F(WndTimerTest, AWalkWhoseManagerWasReplacedEndsThere) {
    TestWindow a, b;
    a.SetTimer(1, 0, &record_and_act);
    b.SetTimer(1, 0, &record_and_act);
    std::vector<std::unique_ptr<TestWindow>> fresh;
    on_fire() = [&](int, unsigned) {
        on_fire() = nullptr;
        ExtShutdown();
        // A fresh manager, which may well take the old one's place in memory, with timers of its own.
        for (int i = 0; i < 2; ++i) {
            fresh.push_back(std::make_unique<TestWindow>());
            fresh.back()->SetTimer(9, 0, &record);
        }
    };
    step_ms(10);
    ASSERT_EQ(fired().size(), 1u) << "the walk of the old manager ends";
    step_ms(10);
    ASSERT_EQ(fired().size(), 3u);
    EXPECT_EQ(fired()[1].id, 9u);
    EXPECT_EQ(fired()[2].id, 9u);
}

TEST_F(WndTimerTest, AWindowThatTheTableNoLongerKnowsSetsNoTimer) {
    auto stale = std::make_unique<TestWindow>();
    ExtShutdown();
    TestWindow current;  // a fresh table gives it the stale window's handle
    ASSERT_EQ(current.GetHandle(), stale->GetHandle());
    EXPECT_FALSE(stale->IsRegistered());
    EXPECT_EQ(stale->SetTimer(1, 0, &record), 0);
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 0u) << "nothing lands on the other window";
    current.SetTimer(2, 0, &record);
    EXPECT_EQ(stale->KillTimer(2), 0);
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 1u) << "nor is its timer killed";
    stale.reset();
    step_ms(10);
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_EQ(fired()[0].id, 2u);
}

TEST_F(WndTimerTest, ATimerWithoutAFunctionPostsTheTimerMessage) {
    TestWindow window;
    window.SetTimer(42, 30, nullptr);
    step_ms(20);
    EXPECT_TRUE(PostedMessages::all().empty());
    step_ms(20);
    ASSERT_EQ(PostedMessages::all().size(), 1u);
    const __INNER_MSG& m = PostedMessages::all()[0];
    EXPECT_EQ(m.handle, window.GetHandle());
    EXPECT_EQ(m.msg, 0x113);
    EXPECT_EQ(m.wparam, 42);
    EXPECT_EQ(m.lparam, 30);
    EXPECT_TRUE(window.received.empty()) << "it arrives through the pump, in a later frame";
}

TEST_F(WndTimerTest, NoCatchUpAfterAStallAndLongIntervalsAreExact) {
    TestWindow window;
    window.SetTimer(1, 1000, &record);
    window.SetTimer(2, 4000000, &record);
    step_ms(3600L * 1000);  // an hour's stall
    EXPECT_EQ(fired().size(), 1u) << "the 1,000 ms timer fires once, not 3,600 times";
    step_ms(4000L * 1000 - 3600L * 1000 - 1);
    EXPECT_EQ(fired().size(), 2u) << "one more second-timer fire; the 4,000 s one is 1 ms short";
    step_ms(1);
    ASSERT_EQ(fired().size(), 3u);
    EXPECT_EQ(fired()[2].id, 2u);
    EXPECT_EQ(fired()[2].at_ms, 4000L * 1000);
}

TEST_F(WndTimerTest, ZeroIntervalFiresEveryUpdateAndResettingRestartsTheInterval) {
    TestWindow window;
    window.SetTimer(1, 0, &record);
    step_ms(0);
    step_ms(1);
    EXPECT_EQ(fired().size(), 2u);
    window.SetTimer(1, 100, &record);  // replaced: counts from the last update (t = 1)
    step_ms(99);
    EXPECT_EQ(fired().size(), 2u);
    step_ms(1);
    ASSERT_EQ(fired().size(), 3u);
    EXPECT_EQ(fired()[2].elapse, 100u);
}

TEST_F(WndTimerTest, NewTimersCountFromTheLastUpdateNotFromNow) {
    TestWindow window;
    TestClock::advance_ms(70);  // the clock moves, but no update reads it
    clock_ms() += 70;
    window.SetTimer(1, 100, &record);
    step_ms(30);  // t = 100: 100 ms since the last update at 0
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_EQ(fired()[0].at_ms, 100);
}

TEST_F(WndTimerTest, AClockSetBackRestartsEveryIntervalFromTheStep) {
    for (long back_ms : {10L * 1000, 3600L * 1000, 250L}) {
        SCOPED_TRACE(back_ms);
        TestWindow window;
        window.SetTimer(1, 100, &record);
        window.SetTimer(2, 1000, &record);
        step_ms(1000);
        ASSERT_EQ(fired().size(), 2u);
        step_ms(50);
        fired().clear();
        step_ms(-back_ms);  // the step is seen by this update
        step_ms(99);
        EXPECT_TRUE(fired().empty());
        step_ms(1);
        ASSERT_EQ(fired().size(), 1u) << "100 ms after the step";
        EXPECT_EQ(fired()[0].id, 1u);
        step_ms(900);
        ASSERT_EQ(fired().size(), 3u) << "1,000 ms after the step";
        EXPECT_EQ(fired()[2].id, 2u);
        fired().clear();
    }
}

TEST_F(WndTimerTest, AClockAdjustedBackRestartsTheIntervalsToo) {
    TestWindow window;
    window.SetTimer(1, 100, &record);
    step_ms(500);
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_EQ(adjust_time(1000), kStart - 1000) << "the offset keeps its formula";
    step_ms(20);  // the manager's clock reads 1000 s: far behind the last fire
    step_ms(80);
    EXPECT_EQ(fired().size(), 1u);
    step_ms(20);
    EXPECT_EQ(fired().size(), 2u) << "100 ms after the update that saw the step";
}

TEST_F(WndTimerTest, TimersDieWithTheirWindowAndUnknownHandlesDoNothing) {
    auto window = std::make_unique<TestWindow>();
    window->SetTimer(1, 10, &record);
    window->SetTimer(2, 10, &record);
    TestWindow other;
    other.SetTimer(1, 10, &record);
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 3u);
    window.reset();
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 1u);
    EXPECT_EQ(SetTimer(777, 1, 10, &record), 0);
    EXPECT_EQ(KillTimer(777, 1), 0);
    EXPECT_EQ(KillTimer(other.GetHandle(), 99), 0) << "no such timer";
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 1u);
    EXPECT_EQ(KillTimer(other.GetHandle(), 1), 0);
    EXPECT_EQ(WndTimerManager::shareTimerManager()->timer_count(), 0u);
}

TEST_F(WndTimerTest, AdjustMovesTheManagersClock) {
    step_ms(500);  // the cached clock reads kStart + 0.5 s
    const int offset = adjust_time(1000);
    EXPECT_EQ(offset, kStart - 1000);
    step_ms(2000);
    EXPECT_EQ(get_cache_time()->tv_sec, 1000 + 2);
    EXPECT_EQ(get_cache_time()->tv_usec, 500000);
    EXPECT_EQ(adjust_time(50), 1002 - 50) << "the cached seconds (offset applied) less t";
}

} // namespace
