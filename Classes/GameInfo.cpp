#include "Classes/GameInfo.h"

#include "Classes/GameManager.h"
#include "Classes/SaveFileReader.h"
#include "Classes/SaveFileWriter.h"
#include "Classes/sns_cpp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstring>

namespace vorlap {

namespace {

// Score-report categories of the platform.
constexpr int kScoreBest = 2;
constexpr int kScoreBestAgain = 3;
constexpr int kScoreCoins = 4;
constexpr int kScoreGems = 5;

// Whether this first run has said that its saves are dropped: once is enough to explain them.
bool g_toldFirstRunDrop = false;

} // namespace

GameInfo::GameInfo() = default;

GameInfo::~GameInfo() = default;

void GameInfo::reset() {
    m_block = PlayerBlock{};
    m_block.TotalRole = 1;
    m_block.TotalCoin = 1000;
    m_block.TotalLife = 6;
    m_block.TotalGem = 20;
    for (int32_t& level : m_block.LevelData) level = -3;
    m_block.daily_index = -1;
    m_block.word_letter_index = -2;
    m_block.music_enable = 1;
    m_block.sound_enable = 1;
    m_block.share_revives = 5;
}

void GameInfo::save(const std::string& path) {
    // The game's rule: no save file is written on a first run until the scripts end it.
    if (GameManager::m_first_in_game) {
        if (!g_toldFirstRunDrop)
            engine::log("save file %s not written: this is a first run, and saves are dropped until the scripts "
                        "call vl.GameManager.set_first_false()",
                        path.c_str());
        g_toldFirstRunDrop = true;
        return;
    }
    SaveFileWriter writer;
    writer.putInt32(kVersion);
    writer.putBytes(&m_block, sizeof m_block);
    const std::size_t idLength = strnlen(GameManager::m_udid, sizeof GameManager::m_udid - 1);
    if (idLength > 0) {
        writer.putInt32(static_cast<int32_t>(idLength));
        writer.putBytes(GameManager::m_udid, idLength);
    }
    GameManager::save_add_money_info(writer);
    writer.commit(path);
}

bool GameInfo::readFile(const std::string& path) {
    SaveFileReader reader;
    if (!reader.open(path)) return false;

    int32_t version = kVersion;
    reader.readInt32(version);
    // A short block keeps the reset values of the fields it does not hold whole.
    const int64_t blockBytes = std::min<int64_t>(reader.length() - reader.position(), sizeof m_block);
    if (blockBytes > 0) reader.readBytes(&m_block, static_cast<std::size_t>(blockBytes - blockBytes % 4));
    if (version == kVersionWithoutShares) {
        m_block.share_gem_time = 0;
        m_block.share_continue_time = 0;
        m_block.share_revives = 5;
    }

    // Only a file longer than the plain layout carries a device id.
    if (reader.length() > kPlainFileLength) {
        int32_t idLength = 0;
        reader.readInt32(idLength);
        if (idLength >= 0 && idLength <= kMaxDeviceIdLength) {
            char id[kMaxDeviceIdLength + 1] = {};
            const std::size_t got = reader.readBytes(id, static_cast<std::size_t>(idLength));
            std::memcpy(GameManager::m_udid, id, got);
            GameManager::m_udid[got] = '\0';
        } else {
            // The length cannot be trusted, so neither can the bytes; the tail still ends the file.
            engine::log("save file %s: device-id length %d is out of range, device id ignored", path.c_str(),
                        static_cast<int>(idLength));
            reader.seek(reader.length() - 20);
        }
    }
    GameManager::load_add_money_info(reader);
    return true;
}

void GameInfo::load(const std::string& path) {
    reset();
    if (readFile(path)) adopt();
}

void GameInfo::loadAtStartUp(const std::string& path) {
    reset();
    if (!readFile(path)) {
        // A first run that starts now says so again; a load during one (a second construction of
        // the manager) does not.
        if (!GameManager::m_first_in_game) g_toldFirstRunDrop = false;
        GameManager::m_first_in_game = true;
    }
    adopt();
}

void GameInfo::adopt() {
    GameManager::saveUserInfo(this);

    auto* audio = engine::AudioEngine::sharedEngine();
    audio->setBackgroundMusicVolume(m_block.music_enable != 0 ? 1.0f : 0.0f);
    audio->setEffectsVolume(m_block.sound_enable != 0 ? 1.0f : 0.0f);
}

void GameInfo::setTotalCoin(int value) {
    if (value > m_block.TotalCoin) sns_cpp::get_instance()->report_score(kScoreCoins, value);
    m_block.TotalCoin = value;
}

void GameInfo::setTotalGem(int value) {
    if (value > m_block.TotalGem) sns_cpp::get_instance()->report_score(kScoreGems, value);
    m_block.TotalGem = value;
}

void GameInfo::setBestScore(int value) {
    if (value > m_block.BestScore) {
        sns_cpp::get_instance()->report_score(kScoreBest, value);
        sns_cpp::get_instance()->report_score(kScoreBestAgain, value);
    }
    m_block.BestScore = value;
}

int GameInfo::getMissionIndex(int index) const {
    return index >= 0 && index < 3 ? m_block.MissionIndex[index] : 0;
}

void GameInfo::setMissionIndex(int index, int value) {
    if (index >= 0 && index < 3) m_block.MissionIndex[index] = value;
}

int GameInfo::getLevelData(int index) const {
    return index >= 0 && index < 15 ? m_block.LevelData[index] : -3;
}

void GameInfo::setLevelData(int index, int value) {
    if (index < 0 || index >= 15) return;
    m_block.LevelData[index] = value;
    if (index <= 6) GameManager::check_unlock_all();
}

} // namespace vorlap
