// Pending money, the daily reward, shares, continues and adverts, with the clocks set by the test.
// The platform's answers come through the exported natives, called here as the platform would.
#include "tests/game/GameTestSupport.h"

#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/RenderThreadCalls.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"

#include <jni.h>

#include <cstdio>
#include <thread>

extern "C" {
// JNI spells an underscore inside a name as _1, so these are share_back and free_continue_back of
// com.sdk.sns_bridge. C linkage keeps the symbols unmangled. The tests pass null for both
// arguments.
void Java_com_sdk_sns_1bridge_share_1back(JNIEnv*, jclass);
void Java_com_sdk_sns_1bridge_free_1continue_1back(JNIEnv*, jclass);
}

namespace vorlap::test {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHourMs = 3600 * 1000;
// Frames of 1/60 s: short of and past the 0.5 s callback delay.
constexpr int kFramesBeforeCallback = 24;  // 0.4 s
constexpr int kFramesPastCallback = 12;    // to 0.6 s

// Fixture in which the test plays the platform: it makes a request, calls a native as the answer,
// then checks the pending counts, the record, the save file and the recorded script events.
class RewardsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        startGame();
        // Nothing is saved before set_first_false, so without this call the checks on the save
        // file would have nothing to read.
        GameManager::set_first_false();
        scripts = installRecordingScripts();
    }
    // Gives direct access to the stored fields, so that a test can set up a past claim or share
    // without waiting for one.
    PlayerBlock& block() { return GameManager::getUserInfo()->block(); }
    // Replaces the save with a single byte, so that a later save shows by its size.
    void markFile() { writeFileBytes(savePath(), {0}); }
    // The tail starts at 2292 and holds five int32 fields, so a full save here has 2292 + 20 =
    // 2312 bytes.
    bool savedSinceMark() { return saveBytes().size() == 2312; }
    // Runs frames to 0.4 s, where no callback may have come yet, and on to 0.6 s.
    void runPastCallbackDelay(std::size_t eventsBefore) {
        // eventsBefore counts callbacks already in the list, so a test that has had one passes 1.
        runFrames(kFramesBeforeCallback);
        EXPECT_EQ(scripts->events.size(), eventsBefore) << "called back before 0.5 s";
        runFrames(kFramesPastCallback);
    }

    RecordingScriptEngine* scripts = nullptr;
    engine::Ref* const target = GameManager::getUserInfo();  // any engine object will do
};

// Each row sets the stored claim and both clocks, asks whether a reward is due and, if so, claims
// it. A claim one game-clock day old carries the streak on, with 7 going back to 1; an older one
// restarts it at 1. A claim dated today or later gives nothing, nor does a stored streak of -1.
TEST_F(RewardsTest, DailyRewardFollowsTheStreakTableAndTheMonotonicGuard) {
    struct Case {
        const char* name;
        int32_t streak;         // daily_continous before
        int64_t claimDaysAgo;   // game-clock days since the last claim
        int64_t claimMsAgo;     // by the monotonic clock
        int64_t uptimeMs;       // the monotonic clock now
        bool firstRun;
        bool due;
        int32_t streakAfter;    // as get_daily_continous gives it
        int coins, gems;        // reward of the claim
    };
    // In the row for a reboot, an age of -47 h stores 3 h + 47 h = 50 h. That is later than the
    // current reading of 3 h, so the clock must have started again, and the guard does not hold
    // the reward back.
    const Case cases[] = {
        {"yesterday, streak 3", 3, 1, 20 * kHourMs, 100000000, false, true, 4, 0, 40},
        {"yesterday, streak 7 starts again", 7, 1, 20 * kHourMs, 100000000, false, true, 1, 1000, 0},
        {"yesterday, streak 0", 0, 1, 20 * kHourMs, 100000000, false, true, 1, 1000, 0},
        {"yesterday, streak 6", 6, 1, 20 * kHourMs, 100000000, false, true, 7, 10000, 0},
        {"yesterday, broken streak -1", -1, 1, 20 * kHourMs, 100000000, false, false, -1, 0, 0},
        {"two days ago", 5, 2, 40 * kHourMs, 300000000, false, true, 1, 1000, 0},
        {"a month ago", 4, 30, 0, 1, false, true, 1, 1000, 0},
        {"today", 2, 0, 3 * kHourMs, 100000000, false, false, 2, 0, 0},
        {"clock set back", 2, -1, 3 * kHourMs, 100000000, false, false, 2, 0, 0},
        {"next day but an hour by the monotonic clock", 3, 1, kHourMs, 100000000, false, false, 3, 0, 0},
        {"first run skips the guard", 3, 1, kHourMs, 100000000, true, true, 4, 0, 40},
        {"device booted under two hours ago", 3, 1, 0, kHourMs, false, true, 4, 0, 40},
        {"device rebooted since the claim", 3, 1, -47 * kHourMs, 3 * kHourMs, false, true, 4, 0, 40},
        {"an hour ago after the clock passed 32 bits", 1, 1, kHourMs, (int64_t{1} << 32) + 5 * kHourMs / 2, false,
         false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t now = GameClock::gameSeconds();
        block().daily_continous = c.streak;
        // An age of -1 puts the claim one day in the future, as a clock set back would.
        block().daily_reward_time = static_cast<int32_t>(now - c.claimDaysAgo * kDay);
        monotonicMillis = c.uptimeMs;
        // The block keeps the low 32 bits only. In the last row the claim was made at 2^32 ms +
        // 1.5 h, so 5400000 is stored, and the claim must still count as an hour old.
        block().daily_reward_uptime = static_cast<uint32_t>(c.uptimeMs - c.claimMsAgo);
        GameManager::m_first_in_game = c.firstRun;

        EXPECT_EQ(GameManager::has_daily_reward(), c.due);
        EXPECT_EQ(GameManager::get_daily_continous(), c.streakAfter);
        if (!c.due) continue;

        // The claim runs with the first-run flag down, since the checks below read the save that
        // it writes.
        GameManager::m_first_in_game = false;
        GameManager::m_add_coin = 0;
        GameManager::m_add_gem = 0;
        GameManager::clear_today_reward();
        EXPECT_EQ(GameManager::m_add_coin, c.coins);
        EXPECT_EQ(GameManager::m_add_gem, c.gems);
        EXPECT_EQ(block().daily_continous, c.streakAfter);
        const auto bytes = saveBytes();
        // Block offsets are shifted by the 4-byte version in front. The claim's time, its
        // monotonic reading and the new streak must all reach the file together.
        EXPECT_EQ(int32At(bytes, 4 + 128), GameManager::get_time());
        EXPECT_EQ(int32At(bytes, 4 + 136), static_cast<int32_t>(c.uptimeMs));
        EXPECT_EQ(int32At(bytes, 4 + 140), 0);
        EXPECT_EQ(int32At(bytes, 4 + 144), c.streakAfter);
        // The same save holds the reward, in the pending counts of the tail.
        EXPECT_EQ(int32At(bytes, 2292 + 8), c.coins);
        EXPECT_EQ(int32At(bytes, 2292 + 12), c.gems);
        // The claim is now dated today, so the same reward cannot be taken twice.
        EXPECT_FALSE(GameManager::has_daily_reward());
    }
}

// The guard is two hours by the monotonic clock wherever the claim falls: the 32-bit value that
// the block keeps turns negative after 2^31 ms (24.8 days) and starts again at 2^32 ms.
TEST_F(RewardsTest, MonotonicGuardHoldsTheSameAcrossThe32BitWraps) {
    constexpr int64_t k31 = int64_t{1} << 31, k32 = int64_t{1} << 32, kGuardMs = 2 * kHourMs;
    struct Case {
        const char* name;
        int64_t claimUptimeMs;
    };
    const Case cases[] = {
        {"ten days up", 240 * kHourMs},
        {"half an hour before 2^31 ms", k31 - kHourMs / 2},
        {"an hour past 2^31 ms", k31 + kHourMs},
        {"half an hour before 2^32 ms", k32 - kHourMs / 2},
        {"a second past 2^32 ms", k32 + 1000},
        {"an hour past 2^32 + 2^31 ms", k32 + k31 + kHourMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Claimed yesterday by the game clock, so only the guard can refuse.
        block().daily_continous = 1;
        block().daily_reward_time = static_cast<int32_t>(GameClock::gameSeconds() - kDay);
        // For the claim half an hour before 2^32 ms, 4293167296 is stored. Two hours later the low
        // 32 bits of the clock read 5400000, and the difference modulo 2^32 is 7200000, exactly
        // the guard.
        block().daily_reward_uptime = static_cast<uint32_t>(c.claimUptimeMs);
        // The ages tried are 1 ms, one hour and 7199999 ms, the last of them just inside the
        // guard. At 7200000 ms the reward is due, so the limit itself counts as past.
        for (int64_t later : {int64_t{1}, kHourMs, kGuardMs - 1}) {
            monotonicMillis = c.claimUptimeMs + later;
            EXPECT_FALSE(GameManager::has_daily_reward()) << later << " ms after the claim";
        }
        monotonicMillis = c.claimUptimeMs + kGuardMs;
        EXPECT_TRUE(GameManager::has_daily_reward());
    }
}

TEST_F(RewardsTest, NewPlayersFirstCheckGivesDayOne) {
    // A start without a save file counts as a first run, which the ASSERT_TRUE confirms before the
    // reward is checked.
    std::remove(savePath().c_str());
    startGame();
    ASSERT_TRUE(GameManager::is_first());
    EXPECT_TRUE(GameManager::has_daily_reward());
    EXPECT_EQ(GameManager::get_daily_continous(), 1);
    GameManager::clear_today_reward();
    EXPECT_EQ(GameManager::m_add_coin, 1000);
    EXPECT_FALSE(fileExists(savePath()));  // nothing is written before set_first_false
}

TEST_F(RewardsTest, AskingAgainBeforeTheClaimDoesNotAdvanceTheStreakAgain) {
    block().daily_continous = 3;
    block().daily_reward_time = static_cast<int32_t>(GameClock::gameSeconds() - kDay);
    // The monotonic clock stands at 100000000 ms, nearly 28 hours after this reading, so the
    // two-hour guard plays no part.
    block().daily_reward_uptime = 0;
    // The fields were changed in memory only; saving them lets the restart below find streak 3 and
    // yesterday's claim.
    GameManager::saveUserInfo(GameManager::getUserInfo());

    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_TRUE(GameManager::has_daily_reward());
        // Each check must give 4; advancing the stored streak every time would give 4, 5 and 6.
        EXPECT_EQ(GameManager::get_daily_continous(), 4);
    }
    // Another save and a restart before the claim change nothing either.
    GameManager::set_daily_state(1);
    startGame();
    EXPECT_TRUE(GameManager::has_daily_reward());
    EXPECT_EQ(GameManager::get_daily_continous(), 4);
    GameManager::clear_today_reward();
    EXPECT_EQ(GameManager::get_daily_continous(), 4);
    EXPECT_EQ(GameManager::m_add_gem, 40);
}

TEST_F(RewardsTest, RefreshMoneyMovesPendingCountsIntoTheRecordAndSaves) {
    markFile();
    // With nothing pending, refreshMoney still hands back the record but leaves the file alone.
    EXPECT_EQ(GameManager::refreshMoney(), GameManager::getUserInfo());
    EXPECT_FALSE(savedSinceMark());

    GameManager::m_add_coin = 300;
    GameManager::m_add_gem = 3;
    GameManager::m_add_life = 1;
    EXPECT_EQ(GameManager::refreshMoney(), GameManager::getUserInfo());
    // The starting record has 1000 coins, 20 gems and 6 lives, so the sums are 1000 + 300, 20 + 3
    // and 6 + 1.
    EXPECT_EQ(block().TotalCoin, 1300);
    EXPECT_EQ(block().TotalGem, 23);
    EXPECT_EQ(block().TotalLife, 7);
    EXPECT_EQ(GameManager::m_add_coin + GameManager::m_add_gem + GameManager::m_add_life, 0);
    const auto bytes = saveBytes();
    EXPECT_EQ(int32At(bytes, 4 + 4), 1300);
    // The save that holds the new total also holds a pending count of 0, so the file does not
    // carry the same coins twice.
    EXPECT_EQ(int32At(bytes, 2292 + 8), 0);

    // Counters wrap as 32-bit values do rather than overflowing.
    block().TotalCoin = INT32_MAX;
    GameManager::m_add_coin = 1;
    GameManager::refreshMoney();
    EXPECT_EQ(block().TotalCoin, INT32_MIN);
}

TEST_F(RewardsTest, ShareForGemsPaysOncePerGameDayAndAlwaysCallsBack) {
    GameManager::m_add_gem = 3;  // from an advert: the share replaces it
    GameManager::share_get_gem(target, "onGems");
    EXPECT_TRUE(GameManager::m_is_shared_get_gem);
    // Called on the test's own thread, the native finishes its work before it returns, so the
    // results can be checked without running a frame.
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    EXPECT_FALSE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 20);
    EXPECT_EQ(block().share_gem_time, GameManager::get_time());
    // The gems are in the file while still pending, before refreshMoney has moved them into the
    // record.
    EXPECT_EQ(int32At(saveBytes(), 2292 + 12), 20);
    runPastCallbackDelay(0);
    ASSERT_EQ(scripts->events.size(), 1u);
    EXPECT_EQ(scripts->events[0], std::make_pair(target, std::string("onGems")));

    // Later the same game-clock day: no gems, but the script still hears back.
    systemSeconds += 3 * 3600;
    GameManager::m_add_gem = 0;
    markFile();
    GameManager::share_get_gem(target, "onGemsAgain");
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    EXPECT_EQ(GameManager::m_add_gem, 0);
    EXPECT_FALSE(savedSinceMark());
    runPastCallbackDelay(1);
    ASSERT_EQ(scripts->events.size(), 2u);
    EXPECT_EQ(scripts->events[1].second, "onGemsAgain");

    // The next game-clock day pays again; refreshMoney brings the gems into the record.
    systemSeconds += kDay;
    GameManager::share_get_gem(target, "onGems");
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    GameManager::refreshMoney();
    // The total is the 20 at the start plus 20 from this share. The first day's gems never reached
    // the record, because the pending count was cleared above before refreshMoney ran.
    EXPECT_EQ(block().TotalGem, 40);
    EXPECT_EQ(int32At(saveBytes(), 4 + 12), 40);
}

TEST_F(RewardsTest, ShareToContinueUsesADailyReviveSavesItAndNeverGoesBelowZero) {
    // A last use one day back makes the check refill the revives; the 1 left over is replaced by
    // 5, not added to it.
    block().share_continue_time = static_cast<int32_t>(GameClock::gameSeconds() - kDay);
    block().share_revives = 1;
    GameManager::check_share_free_continue();
    EXPECT_EQ(block().share_revives, 5);
    EXPECT_EQ(int32At(saveBytes(), 4 + 1272), 5);
    markFile();
    GameManager::check_share_free_continue();  // same day: nothing
    EXPECT_FALSE(savedSinceMark());

    // The revive used is saved with it: a restart the same day does not give it back.
    GameManager::share_continue(target, "onContinue");
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    // The answer spends one revive, 5 - 1 = 4, and stamps the time of use. That stamp keeps the
    // check after the restart from refilling on the same day.
    EXPECT_EQ(block().share_revives, 4);
    EXPECT_EQ(int32At(saveBytes(), 4 + 1272), 4);
    EXPECT_EQ(int32At(saveBytes(), 4 + 1268), GameManager::get_time());
    startGame();
    GameManager::check_share_free_continue();
    EXPECT_EQ(block().share_revives, 4);
    // 36 frames are 0.6 s, so a callback still due from the first share falls before the list is
    // cleared and cannot be taken for the second one.
    runFrames(36);
    scripts->events.clear();

    // With no revives left the answer still completes the request: the count stays at 0, the time
    // is stamped, the music resumes and the script hears back.
    block().share_revives = 0;
    auto& audio = *engine::AudioEngine::sharedEngine();
    audio.playBackgroundMusic("run.mp3", true);
    audio.pauseBackgroundMusic();
    GameManager::share_continue(target, "onContinue");
    EXPECT_TRUE(GameManager::m_is_shared_free_continue);
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    EXPECT_FALSE(GameManager::m_is_shared_free_continue);
    EXPECT_EQ(block().share_revives, 0);
    EXPECT_EQ(block().share_continue_time, GameManager::get_time());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    runPastCallbackDelay(0);
    ASSERT_EQ(scripts->events.size(), 1u);
    EXPECT_EQ(scripts->events[0].second, "onContinue");
}

TEST_F(RewardsTest, AdvertContinuesAddTheirRewardAndCallBack) {
    struct Case {
        void (*request)(engine::Ref*, const std::string&);
        int coins, gems, lives;
    };
    // The numbers are what the answer adds to the pending counts. watch_ad_continue2 earns
    // nothing, yet its answer must still clear the flag and call the script.
    const Case cases[] = {
        {&GameManager::watch_ad_continue, 0, 3, 0},
        {&GameManager::watch_ad_continue_life, 0, 0, 1},
        {&GameManager::watch_ad_continue_coin, 300, 0, 0},
        {&GameManager::watch_ad_continue2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Packs the expected reward into one number that names the failing row: 3 gems give 30, 1
        // life gives 1 and 300 coins give 30000.
        SCOPED_TRACE(c.coins * 100 + c.gems * 10 + c.lives);
        GameManager::m_add_coin = GameManager::m_add_gem = GameManager::m_add_life = 0;
        scripts->events.clear();
        c.request(target, "onAdvert");
        EXPECT_TRUE(GameManager::m_is_watchad_free_continue);
        Java_com_sdk_sns_1bridge_free_1continue_1back(nullptr, nullptr);
        EXPECT_FALSE(GameManager::m_is_watchad_free_continue);
        EXPECT_EQ(GameManager::m_add_coin, c.coins);
        EXPECT_EQ(GameManager::m_add_gem, c.gems);
        EXPECT_EQ(GameManager::m_add_life, c.lives);
        runPastCallbackDelay(0);
        ASSERT_EQ(scripts->events.size(), 1u);
        EXPECT_EQ(scripts->events[0].second, "onAdvert");
    }
}

TEST_F(RewardsTest, PendingContinueShareIsServedBeforeAnAdvert) {
    GameManager::watch_ad_continue(target, "onAdvert");
    block().share_revives = 3;
    // Raising the flag by hand leaves a share and an advert waiting together. One answer serves
    // one request: the share takes a revive, 3 - 1 = 2, while the advert stays pending and adds no
    // gems.
    GameManager::m_is_shared_free_continue = true;
    Java_com_sdk_sns_1bridge_free_1continue_1back(nullptr, nullptr);
    EXPECT_EQ(block().share_revives, 2);
    EXPECT_TRUE(GameManager::m_is_watchad_free_continue);
    EXPECT_EQ(GameManager::m_add_gem, 0);
}

TEST_F(RewardsTest, AnswersWithNothingPendingOnlyResumeTheAudio) {
    auto& audio = *engine::AudioEngine::sharedEngine();
    audio.playBackgroundMusic("run.mp3", true);
    const unsigned effect = audio.playEffect("jump.wav", true);
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();

    // With no request waiting, share_back leaves the music paused; it is free_continue_back that
    // resumes both the music and the looping effect.
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    Java_com_sdk_sns_1bridge_free_1continue_1back(nullptr, nullptr);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getEffectState(effect), engine::AudioEngine::kPlaying);
    runFrames(60);
    EXPECT_TRUE(scripts->events.empty());
}

TEST_F(RewardsTest, ImmediateAdvertRewardReplacesPendingMoneyAndCallsBackAtOnce) {
    GameManager::m_add_coin = 10;
    GameManager::m_add_gem = 10;
    // The reward needs neither a native's answer nor a frame. The amounts are set, not added: 10
    // coins become 1500 and 10 gems become 1.
    GameManager::show_ad2(target, "onOk", "onFail");
    EXPECT_EQ(GameManager::m_add_coin, 1500);
    EXPECT_EQ(GameManager::m_add_gem, 1);
    ASSERT_EQ(scripts->events.size(), 1u);
    EXPECT_EQ(scripts->events[0].second, "onOk");
    EXPECT_EQ(GameManager::mFailFunc, "onFail");

    // After clear, share_get_gem_back2 has no one to call, so the list stays at the one event from
    // show_ad2.
    GameManager::clear();
    GameManager::share_get_gem_back2();
    EXPECT_EQ(scripts->events.size(), 1u);
}

TEST_F(RewardsTest, FirstInterstitialOfARunOnlyAdvancesTheRatingCounter) {
    GameManager::show_ad();
    EXPECT_FALSE(GameManager::m_first_show_ad);
    // The default of -1 tells a counter that was never written from one that holds 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("enter_store_count", -1), 1);
    GameManager::show_ad();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("enter_store_count", -1), 2);
}

TEST_F(RewardsTest, CallbacksSkipWhenTheScriptsAreNotJavaScriptOrNoNodeRuns) {
    // The type is read when the callback is made, so changing it on the installed engine is enough
    // to have the callback skipped.
    scripts->type = engine::kScriptTypeLua;
    GameManager::share_get_gem(target, "onGems");
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    runPastCallbackDelay(0);
    EXPECT_TRUE(scripts->events.empty());

    scripts->type = engine::kScriptTypeJavascript;
    // The delayed callback needs a running node, and this takes away the one that start-up leaves
    // in place.
    engine::Director::getInstance()->setNotificationNode(nullptr);
    GameManager::share_get_gem(target, "onGems");
    Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr);
    runFrames(60);
    EXPECT_TRUE(scripts->events.empty());
    // These gems date from the first share above; the second falls on the same game-clock day,
    // which pays once.
    EXPECT_EQ(GameManager::m_add_gem, 20);  // granted all the same
}

TEST_F(RewardsTest, AnswerFromAnotherThreadRunsOnTheRenderThreadAtTheNextFrame) {
    GameManager::share_get_gem(target, "onGems");
    std::thread platform([] { Java_com_sdk_sns_1bridge_share_1back(nullptr, nullptr); });
    // After the join the native has returned, so the checks show that it only queued its work: one
    // call pending, the flag still up and no gems.
    platform.join();
    EXPECT_EQ(RenderThreadCalls::pending(), 1u);
    EXPECT_TRUE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 0);

    // One frame empties the queue and grants the gems. The callback delay counts from here, not
    // from the moment the platform answered.
    runFrames(1);
    EXPECT_EQ(RenderThreadCalls::pending(), 0u);
    EXPECT_FALSE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 20);
    runPastCallbackDelay(0);
    EXPECT_EQ(scripts->events.size(), 1u);
}

} // namespace
} // namespace vorlap::test
