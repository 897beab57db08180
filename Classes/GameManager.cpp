/*
 * Keeps the running game's record and its save file in step. Construction loads the file, opens
 * the starting levels and reads the user defaults; later changes go through saveUserInfo, which
 * writes the file through the record's own save. That save calls back here for the five tail
 * fields, so record and manager write one file together.
 */
#include "Classes/GameManager.h"

#include "Classes/RenderThreadCalls.h"
#include "Classes/SaveFileReader.h"
#include "Classes/SaveFileWriter.h"
#include "engine/files/FileUtils.h"

namespace vorlap {

namespace {
constexpr const char* kSaveFileName = "vorlap_qz_en.dat";
}

GameInfo GameManager::mGameInfo;
std::string GameManager::mSavedFileName = kSaveFileName;
char GameManager::m_udid[128] = {};
int32_t GameManager::m_main_version = 0;
int32_t GameManager::m_single_version = 0;
bool GameManager::m_first_in_game = false;

GameManager::GameManager() {
    retain();
    // The thread that builds the game state is the render thread; the platform's answers from
    // other threads wait for its next frame.
    RenderThreadCalls::claimCurrentThread();
    RenderThreadCalls::installFrameDrain();

    mSavedFileName = engine::FileUtils::getInstance()->getWritablePath() + kSaveFileName;
    m_add_gem = 0;
    m_add_coin = 0;
    m_add_life = 0;
    m_single_version = 0;
    m_main_version = 0;
    // The path and the zeroed counts must be set first: loading also saves to that path, and a
    // tail field the file lacks keeps the value it had.
    mGameInfo.loadAtStartUp(std::string(mSavedFileName));

    PlayerBlock& block = mGameInfo.block();
    // On a reset record, levels 0 to 2 go from -3 to 0 while 3 to 6 stay locked, so
    // check_unlock_all below stops at level 3.
    for (int level = 0; level < 3; ++level)
        if (block.LevelData[level] < 0) block.LevelData[level] = 0;
    if (block.LevelData[9] < 0) block.LevelData[9] = 5;

    readUserDefaults();
    check_unlock_all();
    drawTileStyle();
    log_event("GAME_START", "-");
}

GameManager::~GameManager() = default;

GameManager* GameManager::getInstance() {
    // Built once, whichever thread asks first; C++ guards the construction.
    static GameManager instance;
    return &instance;
}

void GameManager::check_new_version() {}

GameInfo* GameManager::getUserInfo() { return &mGameInfo; }

void GameManager::saveGameRecord() { mGameInfo.save(std::string(mSavedFileName)); }

void GameManager::saveUserInfo(GameInfo* record) {
    if (!record) return;
    if (record != &mGameInfo) mGameInfo.copyBlockFrom(*record);
    record->save(std::string(mSavedFileName));
}

bool GameManager::is_first() { return m_first_in_game; }

void GameManager::set_first_false() {
    // Cleared before saving, because save writes nothing while the flag is set.
    m_first_in_game = false;
    saveUserInfo(&mGameInfo);
}

int GameManager::is_unlock_all() { return (mGameInfo.block().flags & kFlagUnlockAll) ? 1 : 0; }

void GameManager::set_got_unlock_all() {
    PlayerBlock& block = mGameInfo.block();
    // Writes the block directly: setLevelData would run check_unlock_all for these levels and save
    // an extra time.
    for (int level = 0; level <= 6; ++level)
        if (block.LevelData[level] < 0) block.LevelData[level] = 0;
    block.flags |= kFlagUnlockAll;
    saveUserInfo(&mGameInfo);
}

void GameManager::check_unlock_all() {
    const PlayerBlock& block = mGameInfo.block();
    for (int level = 0; level <= 6; ++level)
        if (block.LevelData[level] < 0) return;
    set_got_unlock_all();
}

void GameManager::save_add_money_info(SaveFileWriter& file) {
    // The order must match load_add_money_info. Five fields of 4 bytes make the 20 bytes that
    // readFile steps back from the file's end.
    file.putInt32(m_main_version);
    file.putInt32(m_single_version);
    file.putInt32(m_add_coin);
    file.putInt32(m_add_gem);
    file.putInt32(m_add_life);
}

void GameManager::load_add_money_info(SaveFileReader& file) {
    file.readInt32(m_main_version);
    file.readInt32(m_single_version);
    file.readInt32(m_add_coin);
    file.readInt32(m_add_gem);
    file.readInt32(m_add_life);
}

} // namespace vorlap
