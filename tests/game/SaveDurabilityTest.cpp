// Both savers of the writable folder, the player record and the user defaults, put a file in
// place so that it survives a power cut: the calls they make are recorded by the test program's
// own write, fsync and rename (FileCallRecorder), which can also make a sync fail.
#include "tests/game/FileCallRecorder.h"
#include "tests/game/GameTestSupport.h"

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

namespace vorlap::test {
namespace {

struct Saver {
    const char* name;
    const char* file;
    // The saver's failure line: these two, the path between them, then the reason.
    const char* failureBefore;
    const char* failureAfter;
    // Changes what the saver holds and saves it; `value` tells one save's bytes from another's.
    std::function<void(int value)> save;
};

const Saver kSavers[] = {
    {"player record", "vorlap_qz_en.dat", "save file ", " not written: ",
     [](int value) {
         GameManager::getUserInfo()->setTotalCoin(value);
         GameManager::saveUserInfo(GameManager::getUserInfo());
     }},
    {"user defaults", "UserDefault.xml", "UserDefault: cannot write ", ": ",
     [](int value) {
         engine::UserDefault::getInstance()->setIntegerForKey("durable", value);
         engine::UserDefault::getInstance()->flush();
     }},
};

class SaveDurabilityTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        startGame();
        GameManager::set_first_false();
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        GameStateTest::TearDown();
    }

    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> linesStartingWith(const std::string& start) const {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(start, 0) == 0) lines.push_back(line);
        return lines;
    }

    std::vector<std::string> log;
};

TEST_F(SaveDurabilityTest, EachSaverWritesSyncsRenamesThenSyncsTheFolder) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        saver.save(1);  // the file exists before the recorded save, as it does after a first save
        FileCallRecorder recorder(folder.path());
        saver.save(2);
        const std::vector<FileCall> calls = recorder.calls();
        ASSERT_EQ(calls.size(), 4u) << ::testing::PrintToString(calls);
        const std::string temporary = calls[0].path;
        EXPECT_EQ(calls, (std::vector<FileCall>{{FileCall::Write, temporary, ""},
                                                {FileCall::Sync, temporary, ""},
                                                {FileCall::Rename, temporary, saver.file},
                                                {FileCall::Sync, ".", ""}}));
        // A name no other writer uses: this process's id is in it.
        EXPECT_EQ(temporary.rfind(std::string(saver.file) + "." + std::to_string(getpid()) + ".", 0), 0u) << temporary;
    }
}

// A sync that fails fails the save with a line that says why. Up to the rename the old file
// stays; a failed sync of the folder comes after the rename, so the new file is in place then,
// but the save is still not reported as made.
TEST_F(SaveDurabilityTest, AFailedSyncFailsTheSaveWithItsReason) {
    struct Case {
        const char* name;
        bool folder;
        const char* reason;
    };
    for (const Case c : {Case{"sync of the new file", false, "syncing the new file failed: Input/output error"},
                         Case{"sync of the folder", true,
                              "the new file is in place, but syncing its folder failed: Input/output error"}}) {
        for (const Saver& saver : kSavers) {
            SCOPED_TRACE(std::string(c.name) + ", " + saver.name);
            saver.save(100);
            const std::string path = folder.path() + saver.file;
            const std::vector<unsigned char> old = readFileBytes(path);
            const std::vector<std::string> names = namesInFolder();
            log.clear();
            {
                FileCallRecorder recorder(folder.path());
                if (c.folder) recorder.failFolderSync(EIO);
                else recorder.failFileSync(EIO);
                saver.save(200);
            }
            EXPECT_EQ(linesStartingWith(saver.failureBefore),
                      (std::vector<std::string>{saver.failureBefore + path + saver.failureAfter + c.reason}));
            EXPECT_EQ(namesInFolder(), names) << "the temporary file is removed";
            if (c.folder) EXPECT_NE(readFileBytes(path), old);
            else EXPECT_EQ(readFileBytes(path), old);
        }
    }
}

} // namespace
} // namespace vorlap::test
