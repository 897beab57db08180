// Values of the game's record that the scripts read and set one by one: achievements, daily and
// word-event values, game values, the sound switches, dragon counts and the floor tile style.
#include "Classes/GameManager.h"
#include "Classes/TileStyle.h"

#include <cstdlib>

namespace vorlap {

namespace {

PlayerBlock& block() { return GameManager::mGameInfo.block(); }

} // namespace

// The kind last reported or set by the guide, not a number of kills.
int32_t GameManager::m_kill_dragon_cur = 0;
int32_t GameManager::m_cur_tile_type = 0;

// An index outside 0 to 255 reads as 0, the same answer as a stored state of 0.
int GameManager::get_achivement_state(int index) {
    return index >= 0 && index < 256 ? block().achivement_state[index] : 0;
}

void GameManager::set_achivement_state(int index, int value) {
    if (index < 0 || index >= 256) return;
    block().achivement_state[index] = value;
    saveGameRecord();
}

int GameManager::get_daily_state() { return block().daily_state; }
int GameManager::get_daily_today_index() { return block().daily_today_index; }
int GameManager::get_daily_index() { return block().daily_index; }
int GameManager::get_daily_data() { return block().daily_data; }
int GameManager::get_word_day_index() { return block().word_day_index; }
int GameManager::get_word_index() { return block().word_index; }
int GameManager::get_word_letter_index() { return block().word_letter_index; }

void GameManager::set_daily_state(int value) {
    block().daily_state = value;
    saveGameRecord();
}

void GameManager::set_daily_today_index(int value) {
    block().daily_today_index = value;
    saveGameRecord();
}

void GameManager::set_daily_index(int value) {
    block().daily_index = value;
    saveGameRecord();
}

void GameManager::set_word_day_index(int value) {
    block().word_day_index = value;
    saveGameRecord();
}

void GameManager::set_word_index(int value) {
    block().word_index = value;
    saveGameRecord();
}

void GameManager::set_word_letter_index(int value) {
    block().word_letter_index = value;
    saveGameRecord();
}

// The value only climbs, and a negative argument is the one way back to 0. With 5 stored, 3 leaves
// 5, 8 makes it 8 and -1 makes it 0. The record is saved in each case.
void GameManager::set_daily_data(int value) {
    if (value < 0) {
        block().daily_data = 0;
    } else if (value > block().daily_data) {
        block().daily_data = value;
    }
    saveGameRecord();
}

int GameManager::get_game_data(int index) { return index >= 0 && index < 13 ? block().game_data[index] : 0; }

void GameManager::set_game_data(int index, int value) {
    // The range tests must stay ahead of the comparison, which reads the array. A value equal to
    // or below the stored one changes nothing and saves nothing, and unlike daily_data there is no
    // reset through a negative value.
    if (index < 0 || index >= 13 || value <= block().game_data[index]) return;
    block().game_data[index] = value;
    saveGameRecord();
}

void GameManager::set_music_enable(int value) {
    block().music_enable = value;
    saveGameRecord();
}

void GameManager::set_sound_enable(int value) {
    block().sound_enable = value;
    saveGameRecord();
}

int GameManager::getDragonCount(int index) { return index >= 0 && index < 5 ? block().DragonCount[index] : 0; }

int GameManager::dragon_killed_max() { return block().dragon_killed_max; }

int GameManager::dragon_killed_cur() { return m_kill_dragon_cur; }

void GameManager::report_ko_dragon(int kind) {
    m_kill_dragon_cur = kind;
    // Each report draws a new floor style, which resetTileMap() uses for the columns it builds
    // from then on.
    drawTileStyle();
    // Kinds run from 1 and the array from 0, so kind 5 is counted in DragonCount[4]. Other kinds
    // are not counted.
    if (kind >= 1 && kind <= 5) ++block().DragonCount[kind - 1];
    if (kind > block().dragon_killed_max) block().dragon_killed_max = kind;
    saveGameRecord();
}

// Makes dragon_killed_cur() answer 4 during the guide without touching the counts or the best kind
// in the record.
void GameManager::start_guide() { m_kill_dragon_cur = 4; }

void GameManager::stop_guide() { m_kill_dragon_cur = 0; }

void GameManager::report_score(int score) {
    if (score > block().BestScore) saveGameRecord();
}

// lrand48() never returns a negative number. Tiles already placed keep the style they were built
// with.
void GameManager::drawTileStyle() { m_cur_tile_type = tileStyleForDraw(lrand48()); }

} // namespace vorlap
