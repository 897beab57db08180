// The game-state manager's values, user defaults, clock and helpers.
#include "tests/game/GameTestSupport.h"

#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/TileStyle.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/UserDefault.h"

#include <climits>

namespace vorlap::test {
namespace {

// Begins every test with a game already started on an empty folder, and offers a way to see
// whether a call wrote the save file. A test that overrides the clock or scripts does so after
// this start.
class GameManagerTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        startGame();
        GameManager::set_first_false();
    }
    // Block field of the save file as written (block offset + 4).
    int32_t saved(std::size_t blockOffset) { return int32At(saveBytes(), 4 + blockOffset); }
    // Marks the file so the next assertion can tell whether a save happened.
    void markFile() { writeFileBytes(savePath(), {0}); }
    // markFile leaves a file of one byte, so the full size of 2312 can only come from a save made
    // after it.
    bool savedSinceMark() { return saveBytes().size() == 2312; }
};

// Calls beyond the twentieth must neither answer true nor push the stored count below zero, which
// is why the loop runs 25 times.
TEST_F(GameManagerTest, GuideRunsTwentyTimesOnAFirstStartThenStaysAtZero) {
    int runs = 0;
    for (int i = 0; i < 25; ++i) runs += GameManager::need_guide() ? 1 : 0;
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("guide_times", -1), 0);

    // A new start reads the count back from the store.
    engine::UserDefault::purgeSharedUserDefault();
    // Purging drops the store held in memory, so the count of 0 has to come back from what was
    // written earlier. A count that began again at 20 would make the next call answer true.
    startGame();
    EXPECT_FALSE(GameManager::need_guide());
}

TEST_F(GameManagerTest, FlagsInUserDefaultsHaveTheirDefaultsAndSurviveARestart) {
    EXPECT_TRUE(GameManager::can_push());
    EXPECT_FALSE(GameManager::is_die_hint());
    EXPECT_FALSE(GameManager::is_add_role_hint_again());

    GameManager::set_can_push(0);
    GameManager::set_die_hint_true();
    GameManager::set_add_role_hint_again_true();
    engine::UserDefault::purgeSharedUserDefault();
    // These statics outlive a start, so they are put back to the opposite of what was stored.
    // Without this the checks below would pass even if startGame read nothing.
    GameManager::m_can_push = true;
    GameManager::m_die_hint_already = false;
    GameManager::m_hint_add_role_again = false;
    startGame();
    EXPECT_FALSE(GameManager::can_push());
    EXPECT_TRUE(GameManager::is_die_hint());
    EXPECT_TRUE(GameManager::is_add_role_hint_again());
}

TEST_F(GameManagerTest, RatingCounterGoesRoundFromEightToZeroAndAnswersFalse) {
    // The count is stored on each call and has nine values: after 8 comes 0, not 1. The default of
    // -1 in the read below makes a missing key differ from a stored 0.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2};
    for (int stored : expected) {
        EXPECT_FALSE(GameManager::check_rate());
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("enter_store_count", -1), stored);
    }
    EXPECT_FALSE(GameManager::rate_us());
}

TEST_F(GameManagerTest, IndexedValuesIgnoreIndicesOutOfRange) {
    struct Case {
        const char* name;
        int index;
        bool inRange;
    };
    // Achievements 0 to 255, game values 0 to 12 (only raised), dragon counts 0 to 4.
    for (Case c : {Case{"first", 0, true}, Case{"last achievement", 255, true}, Case{"past the end", 256, false},
                   Case{"negative", -1, false}, Case{"far", INT_MAX, false}}) {
        SCOPED_TRACE(c.name);
        markFile();
        GameManager::set_achivement_state(c.index, 42);
        // An index out of range is dropped on writing and reads as 0, so 256 gives 0 rather than
        // 42, and the save file stays marked.
        EXPECT_EQ(GameManager::get_achivement_state(c.index), c.inRange ? 42 : 0);
        EXPECT_EQ(savedSinceMark(), c.inRange);
    }
    EXPECT_EQ(GameManager::get_daily_index(), -1);  // the achievements' neighbour is untouched

    // Raising the value to 4 before marking the file lets the equal 4 and the lower 3 both show
    // that nothing is saved.
    GameManager::set_game_data(2, 4);
    markFile();
    GameManager::set_game_data(2, 4);  // not greater: nothing
    GameManager::set_game_data(2, 3);
    EXPECT_FALSE(savedSinceMark());
    EXPECT_EQ(GameManager::get_game_data(2), 4);
    // The 13 game values end just before music_enable at offset 1256: they start at 1204, and 1204
    // + 4 * 13 = 1256. A write to index 13 without a range check would therefore put 9 in that
    // switch.
    GameManager::set_game_data(13, 9);
    GameManager::set_game_data(-1, 9);
    EXPECT_EQ(GameManager::get_game_data(13), 0);
    EXPECT_EQ(GameManager::get_game_data(-1), 0);
    EXPECT_FALSE(savedSinceMark());
    EXPECT_EQ(GameManager::getUserInfo()->block().music_enable, 1);  // next field after game_data

    GameInfo* record = GameManager::getUserInfo();
    // A level outside the table reads as -3, the same value a locked level holds, so callers
    // cannot tell the two apart by the answer.
    EXPECT_EQ(record->getLevelData(15), -3);
    EXPECT_EQ(record->getLevelData(-1), -3);
    EXPECT_EQ(record->getMissionIndex(3), 0);
    record->setMissionIndex(-1, 7);
    record->setMissionIndex(3, 7);
    // The two writes out of range must not land in one of the three real slots either.
    EXPECT_EQ(record->getMissionIndex(0) + record->getMissionIndex(1) + record->getMissionIndex(2), 0);
    EXPECT_EQ(record->getTotalRole(), 1);
    EXPECT_EQ(GameManager::getDragonCount(5), 0);
}

TEST_F(GameManagerTest, PlainSettersStoreTheirFieldAndSaveIt) {
    struct Case {
        const char* name;
        void (*set)(int);
        int (*get)();  // null: the field has no getter
        std::size_t blockOffset;
    };
    const Case cases[] = {
        {"daily_today_index", &GameManager::set_daily_today_index, &GameManager::get_daily_today_index, 1176},
        {"daily_state", &GameManager::set_daily_state, &GameManager::get_daily_state, 1180},
        {"daily_index", &GameManager::set_daily_index, &GameManager::get_daily_index, 1184},
        {"word_day_index", &GameManager::set_word_day_index, &GameManager::get_word_day_index, 1192},
        {"word_index", &GameManager::set_word_index, &GameManager::get_word_index, 1196},
        {"word_letter_index", &GameManager::set_word_letter_index, &GameManager::get_word_letter_index, 1200},
        {"music_enable", &GameManager::set_music_enable, nullptr, 1256},
        {"sound_enable", &GameManager::set_sound_enable, nullptr, 1260},
    };
    // The value rises before each call, giving 41 for the first field up to 48 for the last. As no
    // two fields get the same number, a setter or getter tied to the wrong field shows up.
    int value = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        markFile();
        c.set(++value);
        if (c.get) {
            EXPECT_EQ(c.get(), value);
        }
        // Stops the test if no save happened, because the one-byte file left by markFile has no
        // field to read at the offset.
        ASSERT_TRUE(savedSinceMark());
        EXPECT_EQ(saved(c.blockOffset), value);
    }
    // The switches reach the volumes only at the next load.
    GameManager::set_sound_enable(0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getEffectsVolume(), 1.0f);
    startGame();
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getEffectsVolume(), 0.0f);
}

TEST_F(GameManagerTest, DailyDataIsOnlyRaisedAndNegativeResetsItAndEachSaves) {
    GameManager::set_daily_data(7);
    markFile();
    // Unlike set_game_data, this setter saves even when the lower value is ignored: 3 leaves the 7
    // in place, yet the file is written again.
    GameManager::set_daily_data(3);
    EXPECT_TRUE(savedSinceMark());
    EXPECT_EQ(GameManager::get_daily_data(), 7);
    // A negative value is a reset to 0 and is not stored as it stands.
    GameManager::set_daily_data(-5);
    EXPECT_EQ(GameManager::get_daily_data(), 0);
    EXPECT_EQ(saved(1188), 0);
}

TEST_F(GameManagerTest, DragonReportsCountKindsOneToFiveAndRaiseTheMaximum) {
    GameManager::report_ko_dragon(3);
    GameManager::report_ko_dragon(3);
    EXPECT_EQ(GameManager::getDragonCount(2), 2);
    EXPECT_EQ(GameManager::dragon_killed_cur(), 3);
    // Kinds count from 1 and the array from 0, so kind 3 is entry 2. The counts start at block
    // offset 96, which puts this one at 96 + 4 * 2 = 104.
    EXPECT_EQ(saved(96 + 8), 2);

    // Kind 7 has no counter, so the sum stays at 2, but it still becomes the current kind and
    // raises the maximum from 3 to 7.
    GameManager::report_ko_dragon(7);
    int total = 0;
    for (int i = 0; i < 5; ++i) total += GameManager::getDragonCount(i);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(GameManager::dragon_killed_max(), 7);
    EXPECT_EQ(saved(124), 7);

    markFile();
    // Kind 0 clears the current kind only. The maximum keeps its 7, and the report is still saved.
    GameManager::report_ko_dragon(0);
    EXPECT_EQ(GameManager::dragon_killed_cur(), 0);
    EXPECT_EQ(GameManager::dragon_killed_max(), 7);
    EXPECT_TRUE(savedSinceMark());

    GameManager::start_guide();
    EXPECT_EQ(GameManager::dragon_killed_cur(), 4);
    GameManager::stop_guide();
    EXPECT_EQ(GameManager::dragon_killed_cur(), 0);
}

TEST_F(GameManagerTest, TileStyleOfADrawIsWorkedInSinglePrecision) {
    struct Case {
        long draw;
        int style;
    };
    // Floats just below 2^31 are 128 apart, so the halfway point is 2^31 - 64. The draw top - 64
    // is 2^31 - 65 and rounds down, giving style 3; top - 63 is the tie itself and rounds up to
    // 2^31, giving 4. Near 2^29 the step below is 32, so 2^29 - 17 still rounds down and gives 0.
    // Double precision would move these borders.
    const long top = 2147483647L;  // 2^31 - 1
    // Single precision rounds the draw first: 2^29 - 1 becomes 2^29.
    for (Case c : {Case{0, 0}, Case{536870895L, 0}, Case{536870911L, 1}, Case{536870912L, 1}, Case{1073741824L, 2},
                   Case{1610612736L, 3}, Case{top - 64, 3}, Case{top - 63, 4}, Case{top, 4}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(tileStyleForDraw(c.draw), c.style);
    }
    // The draws behind these reports are not fixed, so only the range can be checked. Style 4
    // belongs to it, since the highest draws round up.
    for (int i = 0; i < 50; ++i) {
        GameManager::report_ko_dragon(1);
        EXPECT_GE(GameManager::m_cur_tile_type, 0);
        EXPECT_LE(GameManager::m_cur_tile_type, 4);
    }
}

TEST_F(GameManagerTest, UnlockAllFollowsTheFirstSevenLevelsOfTheGamesRecord) {
    EXPECT_EQ(GameManager::is_unlock_all(), 0);
    GameInfo* record = GameManager::getUserInfo();
    // Opens all but the last of the seven levels, so the answer must still be 0.
    for (int level = 3; level <= 5; ++level) record->setLevelData(level, 0);
    EXPECT_EQ(GameManager::is_unlock_all(), 0);

    // Any record's change of levels 0 to 6 looks at the game's record.
    GameInfo other;
    other.reset();
    markFile();
    // The change is made in another record while level 6 of the game's record is still locked, so
    // it must not unlock anything or save.
    other.setLevelData(6, 1);
    EXPECT_FALSE(savedSinceMark());
    record->setLevelData(6, 2);
    EXPECT_EQ(GameManager::is_unlock_all(), 1);
    // The unlocked state is the bit of value 2 in the flags at block offset 148; the mask leaves
    // the other bits out of the check.
    EXPECT_EQ(saved(148) & 2, 2);

    markFile();
    // The same kind of change in the other record now does save, because the game's record has its
    // first seven levels open.
    other.setLevelData(3, 0);
    EXPECT_TRUE(savedSinceMark());
    markFile();
    record->setLevelData(10, 0);  // past level 6: no check
    EXPECT_FALSE(savedSinceMark());

    // Reserved bits of the flags are carried; set_got_unlock_all unlocks the locked ones.
    record->block().flags = 5;
    record->setLevelData(1, -3);
    GameManager::set_got_unlock_all();
    // Flags 5 have bits 1 and 4 set; adding bit 2 gives 7. Plain assignment of 2 would lose the
    // reserved bits.
    EXPECT_EQ(record->block().flags, 7);
    EXPECT_EQ(record->getLevelData(1), 0);
}

TEST_F(GameManagerTest, ConstructionReadsAgainAndRedoesTheStartUpFixUps) {
    GameInfo* record = GameManager::getUserInfo();
    record->setLevelData(0, -3);
    record->setLevelData(9, -1);
    GameManager::saveUserInfo(record);
    record->setTotalCoin(5);  // not saved: the next construction replaces it
    // The record pointer stays good across a start because the state is static and is filled again
    // in place. The saved levels come back repaired, level 0 from -3 to 0 and level 9 from -1 to
    // 5, while the unsaved 5 coins give way to the saved 1000.
    startGame();
    EXPECT_EQ(record->getTotalCoin(), 1000);
    EXPECT_EQ(record->getLevelData(0), 0);
    EXPECT_EQ(record->getLevelData(9), 5);
}

TEST_F(GameManagerTest, LastLifeTimeIsTheGameClockForMinusOneAndIsNotSaved) {
    systemSeconds = 1700000000;
    GameManager::set_last_get_life(-1);
    // The game clock runs 28800 seconds, eight hours, ahead of the system clock.
    EXPECT_EQ(GameManager::get_last_get_life(), 1700000000 + 28800);
    EXPECT_EQ(GameManager::get_time(), 1700000000 + 28800);
    EXPECT_EQ(saved(120), 0);
    GameManager::set_last_get_life(12);
    EXPECT_EQ(GameManager::get_last_get_life(), 12);
    EXPECT_EQ(GameManager::time_per_life(), 600);
}

TEST_F(GameManagerTest, SecondsUntilFiveLivesNeverOverflow) {
    struct Case {
        const char* name;
        int lives;
        int64_t lastGainAgo;  // seconds before now
        int expected;
    };
    // Each missing life takes 600 seconds, less the time since the last gain: three lives gained
    // 100 s ago need 2 * 600 - 100 = 1100. A result below zero becomes 0, and one too large for an
    // int becomes INT_MAX, so the sum must be worked in more than 32 bits.
    const Case cases[] = {
        {"three lives, gained 100 s ago", 3, 100, 1100},
        {"five lives", 5, 0, 0},
        {"more than five", 9, 0, 0},
        {"already due", 4, 600, 0},
        {"long overdue", 0, 100000, 0},
        {"lives far below zero", INT_MIN, 0, INT_MAX},
    };
    GameInfo* record = GameManager::getUserInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->setTotalLife(c.lives);
        record->block().last_get_life = static_cast<int32_t>(GameManager::get_time() - c.lastGainAgo);
        EXPECT_EQ(GameManager::notify_life_full2(), c.expected);
    }
}

TEST_F(GameManagerTest, GameClockPast2038KeepsItsDaysAndFields) {
    // A game clock past 2^31 s no longer fits a signed 32-bit field.
    systemSeconds = int64_t{INT32_MAX} + 1000;
    const int64_t game = systemSeconds + 28800;
    // The game time is 2147483647 + 1000 + 28800 = 2147513447, which the signed field holds as
    // -2147453849. fromField has to turn that negative number back into the full time.
    EXPECT_EQ(GameManager::get_time(), static_cast<int32_t>(static_cast<uint32_t>(game)));
    EXPECT_EQ(GameClock::fromField(GameManager::get_time()), game);
    // A field written before 2038 is still its own value.
    EXPECT_EQ(GameClock::fromField(1700000000), 1700000000);

    GameManager::getUserInfo()->setTotalLife(4);
    GameManager::set_last_get_life(-1);
    // One life is missing and the last gain is now, so the wait is a full 600 seconds even though
    // the stored field is negative.
    EXPECT_EQ(GameManager::notify_life_full2(), 600);
}

TEST_F(GameManagerTest, SplitDropsEmptyPiecesExceptOneForATrailingSeparator) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        Pieces pieces;
    };
    // In "a,," the empty piece between the separators is dropped and the one after the last
    // separator is kept, which leaves a single "". Empty text gives no piece at all, while ","
    // alone gives one.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {",a", {"a"}},
        {"a,,b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"a,,", {"a", ""}},
        {",", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameManager::split(c.text, ','), c.pieces);
    }
}

TEST_F(GameManagerTest, ResumeCallbackRunsOnlyWithATargetANameAndJavaScript) {
    RecordingScriptEngine* scripts = installRecordingScripts();
    engine::Ref* layer = GameManager::getUserInfo();  // any engine object will do

    // SetUp cleared the target, so this first call has nothing to run. The next one has a target
    // but an empty name.
    GameManager::onResume();
    GameManager::setResume(layer, "");
    GameManager::onResume();
    EXPECT_TRUE(scripts->events.empty());

    GameManager::setResume(layer, "onBack");
    scripts->type = engine::kScriptTypeLua;
    GameManager::onResume();
    EXPECT_TRUE(scripts->events.empty());

    scripts->type = engine::kScriptTypeJavascript;
    GameManager::onResume();
    // The second call runs the callback again: resuming does not use up the target or the name.
    GameManager::onResume();
    ASSERT_EQ(scripts->events.size(), 2u);
    EXPECT_EQ(scripts->events[0].first, layer);
    EXPECT_EQ(scripts->events[0].second, "onBack");
}

TEST_F(GameManagerTest, PlainServiceAnswersAreFixed) {
    EXPECT_EQ(GameManager::can_show_icon(), 1);
    EXPECT_EQ(GameManager::is_zh(), 0);
    EXPECT_EQ(GameManager::is_ios(), 0);
    EXPECT_TRUE(GameManager::can_show_ad());
    // startGame relies on this too: it makes the instance first so that later calls do not build
    // another one.
    EXPECT_EQ(GameManager::getInstance(), GameManager::getInstance());
}

} // namespace
} // namespace vorlap::test
