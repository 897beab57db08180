#pragma once

#include "engine/script_support/ScriptEngineProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorlap::test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder's path, ending with "/".
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::vector<unsigned char> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
bool fileExists(const std::string& path);

// A save file laid out by hand from the format's table: little-endian int32 fields at their file
// offsets (block offset + 4), then an optional device id and the five tail fields.
class HandWrittenSave {
public:
    explicit HandWrittenSave(int32_t version);
    // Sets the block field at `blockOffset` (the table's offsets).
    HandWrittenSave& field(std::size_t blockOffset, int32_t value);
    // Adds the device-id part with a stated length (which may differ from the bytes given).
    HandWrittenSave& deviceId(int32_t statedLength, const std::string& bytes);
    HandWrittenSave& tail(int32_t mainVersion, int32_t singleVersion, int32_t coins, int32_t gems, int32_t lives);
    std::vector<unsigned char> bytes() const;

private:
    std::vector<unsigned char> m_head;  // version and block
    std::vector<unsigned char> m_deviceId;
    std::vector<unsigned char> m_tail;
};

// Reads the little-endian int32 at a file offset.
int32_t int32At(const std::vector<unsigned char>& bytes, std::size_t offset);

// A script engine of the JavaScript kind that records every executeObjectEvent and answers as the
// script host does for a bound object (1).
class RecordingScriptEngine : public engine::ScriptEngineProtocol {
public:
    engine::ScriptType getScriptType() override { return type; }
    void removeScriptObjectByObject(engine::Ref*) override {}
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeObjectEvent(engine::Ref* object, const char* name) override {
        events.emplace_back(object, name);
        return 1;
    }
    int executeNodeEvent(engine::Node*, int) override { return 0; }
    int executeMenuItemEvent(engine::MenuItem*) override { return 0; }
    int executeCallFuncActionEvent(engine::CallFunc*, engine::Ref*) override { return 0; }
    int executeSchedule(engine::Node*, float) override { return 0; }
    int executeLayerTouchEvent(engine::Layer*, int, engine::Touch*) override { return 0; }
    int executeLayerKeypadEvent(engine::Layer*, int) override { return 0; }

    engine::ScriptType type = engine::kScriptTypeJavascript;
    std::vector<std::pair<engine::Ref*, std::string>> events;
};

// The game host's state in a temporary writable folder, with both clocks set by the test and a
// director on the virtual clock whose always-running node is entered, as start-up leaves it.
class GameStateTest : public ::testing::Test {
protected:
    // 2024-03-05 12:00:00 UTC as system time: a game-clock day starts at 16:00 UTC.
    static constexpr int64_t kNoon = 1709640000;

    void SetUp() override;
    void TearDown() override;

    // Builds a game-state manager as start-up does: reads the save file and the user defaults.
    void startGame();
    // The save file's path and bytes (empty when there is none).
    std::string savePath() const;
    std::vector<unsigned char> saveBytes() const;
    // Runs frames of the director (1/60 s each).
    void runFrames(int frames);
    // Installs a recording script engine (owned by the engine's manager).
    RecordingScriptEngine* installRecordingScripts();

    TempFolder folder;
    int64_t systemSeconds = kNoon;
    int64_t monotonicMillis = 100000000;  // a device up for more than a day
};

} // namespace vorlap::test
