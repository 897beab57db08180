// The player record and its save file, read from files this code wrote and from files laid out
// by hand from the format's table.
#include "tests/game/GameTestSupport.h"

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

namespace vorlap::test {
namespace {

// Block offsets of the format's table.
constexpr std::size_t kTotalRole = 0, kTotalCoin = 4, kTotalLife = 8, kTotalGem = 12, kBestScore = 16,
                      kBestDis = 20, kMissionIndex = 24, kLevelData = 36, kDragonCount = 96, kDoubleCoin = 116,
                      kLastGetLife = 120, kDailyRewardUptime = 136, kFlags = 148, kAchievements = 152,
                      kDailyIndex = 1184, kWordLetterIndex = 1200, kGameData = 1204, kMusicEnable = 1256,
                      kSoundEnable = 1260, kShareGemTime = 1264, kShareContinueTime = 1268, kShareRevives = 1272,
                      kReserved = 1276;

// The copy is of the block's raw memory, so comparing two of them covers the reserved space as
// well as the named fields.
std::vector<unsigned char> blockBytes(const GameInfo& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record.block());
    return std::vector<unsigned char>(bytes, bytes + sizeof(PlayerBlock));
}

// The engine log's lines while it lives.
struct LogLines {
    // The sink's lambda keeps this object's address, so the object has to stay where it was built;
    // a copy would collect nothing.
    LogLines() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    // Without this the engine log would go on calling a lambda whose object is gone.
    ~LogLines() { engine::setLogSink(nullptr); }
    std::vector<std::string> containing(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    std::vector<std::string> lines;
};

// The temporary files of saves left in a folder ("<save>.<pid>.<n>.new").
std::vector<std::string> leftoverTemporaries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The size test comes first because `name.size() - 4` is unsigned and would wrap for a
        // shorter name, making compare throw. For "vorlap_qz_en.dat.41.0.new", 25 characters long,
        // the comparison starts at 21.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0) names.push_back(name);
    }
    return names;
}

class SaveFileTest : public GameStateTest {};

TEST_F(SaveFileTest, ResetGivesTheTablesValuesAndZeroEverywhereElse) {
    GameInfo record;
    // The block is filled with 0x5a first, so a field that reset misses shows up as 0x5a5a5a5a
    // instead of passing as a zero that happened to be there.
    std::memset(&record.block(), 0x5a, sizeof(PlayerBlock));
    record.reset();

    // The version given here does not matter: the comparison below drops the file's first four
    // bytes and keeps the block alone.
    HandWrittenSave expected(0);
    expected.field(kTotalRole, 1).field(kTotalCoin, 1000).field(kTotalLife, 6).field(kTotalGem, 20);
    // Fifteen levels of four bytes run from offset 36 to 95, right up to the dragon counts at 96.
    for (std::size_t level = 0; level < 15; ++level) expected.field(kLevelData + 4 * level, -3);
    expected.field(kDailyIndex, -1).field(kWordLetterIndex, -2).field(kMusicEnable, 1).field(kSoundEnable, 1);
    expected.field(kShareRevives, 5);
    const std::vector<unsigned char> file = expected.bytes();
    EXPECT_EQ(blockBytes(record), std::vector<unsigned char>(file.begin() + 4, file.end()));
}

TEST_F(SaveFileTest, FirstRunHasResetValuesFullVolumeAndWritesNothingUntilSetFirstFalse) {
    // Both volumes are turned down beforehand, so the 1.0 expected further down can only have been
    // set by the start.
    engine::AudioEngine::sharedEngine()->setBackgroundMusicVolume(0.0f);
    engine::AudioEngine::sharedEngine()->setEffectsVolume(0.0f);
    // The log is caught from before the start, because the first dropped save, the one that writes
    // the line, happens during it.
    LogLines log;
    startGame();

    EXPECT_TRUE(GameManager::is_first());
    const GameInfo* record = GameManager::getUserInfo();
    EXPECT_EQ(record->getTotalRole(), 1);
    EXPECT_EQ(record->getTotalCoin(), 1000);
    EXPECT_EQ(record->getTotalLife(), 6);
    EXPECT_EQ(record->getTotalGem(), 20);
    EXPECT_EQ(record->block().share_revives, 5);
    EXPECT_EQ(GameManager::get_daily_index(), -1);
    EXPECT_EQ(GameManager::get_word_letter_index(), -2);
    // Start-up unlocks the first three levels and gives level 9 its starting value.
    EXPECT_EQ(record->getLevelData(0), 0);
    EXPECT_EQ(record->getLevelData(2), 0);
    EXPECT_EQ(record->getLevelData(3), -3);
    EXPECT_EQ(record->getLevelData(9), 5);
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getEffectsVolume(), 1.0f);

    GameManager::set_achivement_state(3, 1);
    GameManager::report_ko_dragon(2);
    EXPECT_FALSE(fileExists(savePath()));
    // Start-up's save-through and both saves were dropped; one line says so, the first time.
    EXPECT_EQ(log.containing("set_first_false"),
              (std::vector<std::string>{"save file " + savePath() +
                                        " not written: this is a first run, and saves are dropped until the "
                                        "scripts call vl.GameManager.set_first_false()"}));

    // Leaving the first run writes the record as it stands in memory, so the changes whose saves
    // were dropped reach the file now: achievement 3 is found at 4 + 152 + 12 = 168.
    GameManager::set_first_false();
    EXPECT_FALSE(GameManager::is_first());
    const auto bytes = saveBytes();
    // 2312 is the length without a device id: 4 bytes of version, 2288 of block and five tail
    // numbers of 4 bytes each.
    ASSERT_EQ(bytes.size(), 2312u);
    EXPECT_EQ(int32At(bytes, 0), 0x102);
    EXPECT_EQ(int32At(bytes, 4 + kAchievements + 3 * 4), 1);
    EXPECT_EQ(int32At(bytes, 4 + kLevelData + 9 * 4), 5);
    EXPECT_TRUE(leftoverTemporaries(folder.path()).empty());
}

TEST_F(SaveFileTest, WrittenFileHoldsEachFieldAtItsOffsetAndReadsBackTheSame) {
    startGame();
    // Setting the flag directly lets saves through without the write that set_first_false makes.
    GameManager::m_first_in_game = false;
    GameInfo* record = GameManager::getUserInfo();
    record->setTotalRole(3);
    record->setTotalLife(2);
    record->setBestDis(4321);
    record->setMissionIndex(2, 17);
    record->setLevelData(14, 9);
    record->setDoubleCoin(true);
    record->block().DragonCount[4] = 6;
    record->block().last_get_life = 123456;
    record->block().daily_reward_uptime = 0x7654321;
    record->block().flags = 5;  // the reserved bits are carried
    record->block().game_data[12] = 77;
    record->block().sound_enable = 0;
    record->block().share_gem_time = 1111;
    record->block().reserved[252] = 9;  // the last four bytes of the block
    GameManager::m_main_version = 11;
    GameManager::m_single_version = 22;
    GameManager::m_add_coin = 33;
    GameManager::m_add_gem = 44;
    GameManager::m_add_life = 55;
    // Taken before the save, so that the reload at the end is compared with what was meant to be
    // written, not with what the save left in memory.
    const std::vector<unsigned char> before = blockBytes(*record);
    GameManager::saveUserInfo(record);

    const auto bytes = saveBytes();
    ASSERT_EQ(bytes.size(), 2312u);
    EXPECT_EQ(int32At(bytes, 0), 0x102);
    EXPECT_EQ(int32At(bytes, 4 + kTotalRole), 3);
    EXPECT_EQ(int32At(bytes, 4 + kTotalLife), 2);
    EXPECT_EQ(int32At(bytes, 4 + kBestDis), 4321);
    // File offsets are block offsets plus 4 for the version, and array elements are 4 bytes apart:
    // mission index 2 is at 4 + 24 + 8 = 36.
    EXPECT_EQ(int32At(bytes, 4 + kMissionIndex + 8), 17);
    EXPECT_EQ(int32At(bytes, 4 + kLevelData + 56), 9);
    EXPECT_EQ(int32At(bytes, 4 + kDragonCount + 16), 6);
    EXPECT_EQ(int32At(bytes, 4 + kDoubleCoin), 1);
    EXPECT_EQ(int32At(bytes, 4 + kLastGetLife), 123456);
    EXPECT_EQ(int32At(bytes, 4 + kDailyRewardUptime), 0x7654321);
    EXPECT_EQ(int32At(bytes, 4 + kDailyRewardUptime + 4), 0);
    EXPECT_EQ(int32At(bytes, 4 + kFlags), 5);
    EXPECT_EQ(int32At(bytes, 4 + kGameData + 48), 77);
    EXPECT_EQ(int32At(bytes, 4 + kSoundEnable), 0);
    EXPECT_EQ(int32At(bytes, 4 + kShareGemTime), 1111);
    EXPECT_EQ(int32At(bytes, 4 + kReserved + 1008), 9);
    // The tail follows the block at 4 + 2288 = 2292, in the order main version, single version,
    // coins, gems, lives: 11 at 2292, 22 at 2296, and so on to 55 at 2308.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(int32At(bytes, 2292 + 4 * i), 11 * static_cast<int>(i + 1));

    // A new start reads it all back; the device id stays empty.
    record->reset();
    // The record was just reset, so the block can match `before` again only if the values come
    // from the file.
    startGame();
    EXPECT_FALSE(GameManager::is_first());
    EXPECT_EQ(blockBytes(*GameManager::getUserInfo()), before);
    EXPECT_STREQ(GameManager::m_udid, "");
    EXPECT_EQ(GameManager::m_main_version, 11);
    EXPECT_EQ(GameManager::m_single_version, 22);
    EXPECT_EQ(GameManager::m_add_coin, 33);
    EXPECT_EQ(GameManager::m_add_gem, 44);
    EXPECT_EQ(GameManager::m_add_life, 55);
    // The volumes follow the loaded switches: sound_enable was saved as 0, while music_enable kept
    // the 1 that reset gives it.
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SaveFileTest, PreviousVersionLoadsWithFreshShareFields) {
    // The old version's file holds share values that differ from the fresh ones (5000, 6000 and 0
    // against 0, 0 and 5), so a load that took them over would be noticed. Coins, best score and
    // tail must still come through.
    writeFileBytes(savePath(), HandWrittenSave(0x101)
                                   .field(kTotalCoin, 4242)
                                   .field(kBestScore, 99)
                                   .field(kShareGemTime, 5000)
                                   .field(kShareContinueTime, 6000)
                                   .field(kShareRevives, 0)
                                   .tail(1, 2, 3, 4, 5)
                                   .bytes());
    startGame();
    const PlayerBlock& block = GameManager::getUserInfo()->block();
    EXPECT_EQ(block.share_gem_time, 0);
    EXPECT_EQ(block.share_continue_time, 0);
    EXPECT_EQ(block.share_revives, 5);
    EXPECT_EQ(block.TotalCoin, 4242);
    EXPECT_EQ(block.BestScore, 99);
    EXPECT_EQ(GameManager::m_add_life, 5);
    // The load rewrote the file in the current version.
    EXPECT_EQ(int32At(saveBytes(), 0), 0x102);
    EXPECT_EQ(int32At(saveBytes(), 4 + kShareRevives), 5);
}

TEST_F(SaveFileTest, DeviceIdIsFoundByTheFileLengthAndWrittenBack) {
    // An id adds its length number and its letters between block and tail: 2312 + 4 + 5 = 2321
    // bytes.
    writeFileBytes(savePath(),
                   HandWrittenSave(0x102).field(kTotalGem, 321).deviceId(5, "ABCDE").tail(7, 8, 9, 10, 11).bytes());
    startGame();
    EXPECT_STREQ(GameManager::m_udid, "ABCDE");
    EXPECT_EQ(GameManager::getUserInfo()->getTotalGem(), 321);
    EXPECT_EQ(GameManager::m_main_version, 7);
    EXPECT_EQ(GameManager::m_add_life, 11);

    const auto bytes = saveBytes();
    ASSERT_EQ(bytes.size(), 2316u + 5);
    EXPECT_EQ(int32At(bytes, 2292), 5);
    // The letters are stored without a terminator, so the tail starts right after them at 2301,
    // which is not a multiple of four.
    EXPECT_EQ(std::string(bytes.begin() + 2296, bytes.begin() + 2301), "ABCDE");
    EXPECT_EQ(int32At(bytes, 2301), 7);
    EXPECT_EQ(int32At(bytes, 2317), 11);
}

TEST_F(SaveFileTest, ShortFileKeepsWhatItDoesNotHold) {
    struct Case {
        const char* name;
        std::size_t length;
        int coins;       // TotalCoin expected
        int gems;        // TotalGem expected
        int lives;       // TotalLife expected
        int addGem;      // m_add_gem expected (previous value 500)
        int mainVersion; // m_main_version expected (previous value 0 from the constructor)
    };
    // Each value differs from the one expected when the field is missing, so the results tell a
    // field that was read from one that was kept.
    const std::vector<unsigned char> full =
        HandWrittenSave(0x102)
            .field(kTotalRole, 2)
            .field(kTotalCoin, 4444)
            .field(kTotalLife, 3)
            .field(kTotalGem, 55)
            .tail(66, 77, 88, 99, 111)
            .bytes();
    // A number cut in the middle counts as missing. With 14 bytes the file has the version, the
    // role and 4444 coins, but only half of the lives, which therefore stay 6. With 2311 bytes the
    // gems to add, at 2304, are whole and give 99; only the last number is cut.
    const Case cases[] = {
        {"half a version", 2, 1000, 20, 6, 500, 0},
        {"version, two fields and half a third", 4 + 4 + 4 + 2, 4444, 20, 6, 500, 0},
        {"block and two tail fields", 2292 + 8, 4444, 55, 3, 500, 66},
        {"all but the last byte", 2311, 4444, 55, 3, 99, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start rewrites the file whole, so the short file is put in place after it; the tail's
        // fields that the file lacks then keep the values they had before the load.
        startGame();
        // The first case starts without a save file and so leaves the first-run flag set. It is
        // cleared here, and the check after the load shows that even a two-byte file does not set
        // it again.
        GameManager::m_first_in_game = false;
        GameManager::m_main_version = 0;
        GameManager::m_add_gem = 500;
        writeFileBytes(savePath(),
                       std::vector<unsigned char>(full.begin(), full.begin() + static_cast<long>(c.length)));
        GameInfo scriptRecord;
        scriptRecord.load(savePath());
        EXPECT_FALSE(GameManager::is_first());
        EXPECT_EQ(scriptRecord.getTotalCoin(), c.coins);
        EXPECT_EQ(scriptRecord.getTotalGem(), c.gems);
        EXPECT_EQ(scriptRecord.getTotalLife(), c.lives);
        EXPECT_EQ(GameManager::m_add_gem, c.addGem);
        EXPECT_EQ(GameManager::m_main_version, c.mainVersion);
    }
}

TEST_F(SaveFileTest, DeviceIdLengthOutOfRangeIsNotTrustedAndTheTailIsReadFromTheEnd) {
    // 128 would fit in the 300 letters that follow, so it must be refused for its size and not
    // because the file ends too early. The others are negative or longer than the file.
    const int32_t lengths[] = {128, -1, 100000, INT32_MIN};
    for (int32_t stated : lengths) {
        SCOPED_TRACE(stated);
        // A marker that any write to the id would destroy, put back for each length.
        std::strcpy(GameManager::m_udid, "KEEP");
        // The file is 2316 + 300 = 2616 bytes long, so the tail counted back from the end starts
        // at 2596. Going by the stated 128 would look for it at 2296 + 128 = 2424, among the
        // letters.
        writeFileBytes(savePath(), HandWrittenSave(0x102)
                                       .field(kTotalCoin, 2024)
                                       .deviceId(stated, std::string(300, 'x'))
                                       .tail(1, 2, 3, 4, 5)
                                       .bytes());
        startGame();
        EXPECT_STREQ(GameManager::m_udid, "KEEP");
        EXPECT_EQ(GameManager::getUserInfo()->getTotalCoin(), 2024);
        EXPECT_EQ(GameManager::m_main_version, 1);
        EXPECT_EQ(GameManager::m_add_life, 5);
    }
}

TEST_F(SaveFileTest, ScriptRecordLoadedFromAPathBecomesTheGameRecord) {
    startGame();
    // Needed before the load below: during a first run the save that the load causes would be
    // dropped.
    GameManager::set_first_false();
    const std::string other = folder.path() + "other.dat";
    writeFileBytes(other, HandWrittenSave(0x102).field(kTotalCoin, 777).tail(0, 0, 0, 0, 0).bytes());

    GameInfo* scriptRecord = new GameInfo();
    // The record is read from one path and saved to another: the loaded coins become the game's
    // and are written to the game's own save file.
    scriptRecord->load(other);
    EXPECT_EQ(GameManager::getUserInfo()->getTotalCoin(), 777);
    EXPECT_EQ(int32At(saveBytes(), 4 + kTotalCoin), 777);
    // The record came from `new`, so the test holds a reference itself and has to give it back.
    scriptRecord->release();
}

// Each case ends a save part-way: the process killed by the file-size limit, or the write
// failing as on a full disk. The old save file must stay whole and loadable.
TEST_F(SaveFileTest, SaveCutShortLeavesTheOldFileWhole) {
    struct Case {
        const char* name;
        bool killed;
    };
    for (const Case c : {Case{"killed mid-write", true}, Case{"disk full mid-write", false}}) {
        SCOPED_TRACE(c.name);
        startGame();
        GameManager::set_first_false();
        GameManager::getUserInfo()->setTotalCoin(1234);
        GameManager::refreshMoney();
        GameManager::m_add_coin = 1;
        GameManager::refreshMoney();  // saves 1235 coins
        // The reference for both endings: after the child has failed, the file must equal these
        // bytes.
        const std::vector<unsigned char> old = saveBytes();
        ASSERT_EQ(old.size(), 2312u);

        // This amount exists only in memory. The child inherits it through fork and tries to save
        // it, so finding it in the file would mean that the broken save got through.
        GameManager::getUserInfo()->setTotalCoin(99999);
        // The save runs in a child because the size limit and the signal setting apply to a whole
        // process; the parent has to go on writing files afterwards.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // 1000 bytes is less than the 2312 of a save, so the limit is reached in the middle of
            // the new file.
            struct rlimit limit {1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            // Writing past the limit raises SIGXFSZ. Its default action kills the process on the
            // spot, with no chance to clean up; when it is ignored, the write returns an error and
            // the saver's own failure path runs.
            std::signal(SIGXFSZ, c.killed ? SIG_DFL : SIG_IGN);
            GameManager::saveUserInfo(GameManager::getUserInfo());
            // Reached only when the child survives. _exit ends it without running the fixture's
            // teardown or the rest of the test, and 3 reports a temporary file left behind.
            _exit(leftoverTemporaries(folder.path()).empty() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save left its temporary file";
        }
        EXPECT_EQ(saveBytes(), old);

        // Loading also makes these values the game record's, which is why the coins for the next
        // save are set after it and not before.
        GameInfo reread;
        reread.load(savePath());
        EXPECT_EQ(reread.getTotalCoin(), 1235);

        // The next save that can write replaces both the file and any leftover.
        GameManager::getUserInfo()->setTotalCoin(4321);
        GameManager::saveUserInfo(GameManager::getUserInfo());
        EXPECT_EQ(int32At(saveBytes(), 4 + kTotalCoin), 4321);
        // A killed save leaves its temporary file; its name is the killed process's, so no later
        // save writes into it.
        EXPECT_EQ(leftoverTemporaries(folder.path()).size(), c.killed ? 1u : 0u);
        // Removed so that the second case, which expects no leftovers, does not count the one from
        // the killed child.
        for (const std::string& name : leftoverTemporaries(folder.path())) std::filesystem::remove(folder.path() + name);
    }
}

TEST_F(SaveFileTest, PathThatCannotBeWrittenKeepsTheChangeInMemoryAndSaysWhy) {
    startGame();
    GameManager::set_first_false();
    // A file where the folder should be: no one, not even the superuser, can create files in it.
    const std::string blocker = folder.path() + "blocker";
    writeFileBytes(blocker, {1, 2, 3});
    GameManager::mSavedFileName = blocker + "/vorlap_qz_en.dat";
    LogLines log;
    // This setter changes the record and then saves it. The failed save must not undo the change,
    // which the next check reads back from memory.
    GameManager::set_achivement_state(9, 4);
    EXPECT_EQ(GameManager::get_achivement_state(9), 4);
    EXPECT_EQ(readFileBytes(blocker), (std::vector<unsigned char>{1, 2, 3}));
    // The whole list is compared, so a second line for the same failed save would also fail the
    // test.
    EXPECT_EQ(log.containing("not written"),
              (std::vector<std::string>{"save file " + blocker +
                                        "/vorlap_qz_en.dat not written: cannot create the new file: Not a directory"}));
}

// Two processes saving the same record at once (the writable folder's lock keeps two hosts
// apart; this is the writer's own part): a reader never finds the save short, because neither
// writer writes into a file the save name may point at.
TEST_F(SaveFileTest, TwoWritersAtOnceNeverLeaveTheSaveShort) {
    startGame();
    GameManager::set_first_false();
    ASSERT_EQ(saveBytes().size(), 2312u);
    pid_t writers[2];
    // The loop variable is a reference so that the process ids land in the array, where the wait
    // below finds them.
    for (pid_t& writer : writers) {
        writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int i = 0; i < 300; ++i) GameManager::saveUserInfo(GameManager::getUserInfo());
            // Without this the first child would go round the loop and fork a writer of its own.
            _exit(0);
        }
    }
    int looks = 0, short_ = 0;
    // Starts at 2 only to enter the loop; each round then counts afresh, so the file is looked at
    // once or more.
    for (int running = 2; running > 0;) {
        struct stat info {};
        ++looks;
        // A missing file counts as short too, so a writer that removed the old save before putting
        // the new one in place would be caught.
        if (::stat(savePath().c_str(), &info) != 0 || info.st_size != 2312) ++short_;
        running = 0;
        // With WNOHANG, waitpid gives 0 while a child still runs, its id once when it has ended,
        // and -1 after that. Only 0 counts as running, so a writer collected in an earlier round
        // stays finished.
        for (pid_t writer : writers) running += waitpid(writer, nullptr, WNOHANG) == 0 ? 1 : 0;
    }
    EXPECT_EQ(short_, 0) << "of " << looks << " looks at the save file";
    EXPECT_EQ(saveBytes().size(), 2312u);
    EXPECT_TRUE(leftoverTemporaries(folder.path()).empty());
}

} // namespace
} // namespace vorlap::test
