#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlap {

// The player block: every persistent player value, as the save file holds it after its version
// word (file offset = block offset + 4). Native byte order, which is little-endian on every
// target we build for. Field names are the save format's own.
struct PlayerBlock {
    int32_t TotalRole;            // role count
    int32_t TotalCoin;            // coins
    int32_t TotalLife;            // lives
    int32_t TotalGem;             // gems
    int32_t BestScore;            // best score
    int32_t BestDis;              // best distance
    int32_t MissionIndex[3];      // three mission indices
    int32_t LevelData[15];        // level values; negative marks a locked level
    int32_t DragonCount[5];       // kills of dragon kind k at entry k-1
    int32_t DoubleCoin;           // double-coin flag, 0 or 1
    int32_t last_get_life;        // game-clock seconds of the last life gained
    int32_t dragon_killed_max;    // highest dragon kind ever reported
    int32_t daily_reward_time;    // game-clock seconds of the last daily-reward claim
    int32_t padding;              // always 0; aligns the next field to 8 bytes
    int64_t daily_reward_uptime;  // low 32 bits: monotonic milliseconds at that claim; high 32 bits 0
    int32_t daily_continous;      // daily-reward streak day, 1 to 7 (0 before the first)
    int32_t flags;                // bit 1: everything unlocked; bits 0 and 2 reserved and carried
    int32_t achivement_state[256];
    int32_t daily_today_index;
    int32_t daily_state;
    int32_t daily_index;
    int32_t daily_data;
    int32_t word_day_index;       // word event: day index
    int32_t word_index;           // word event: word index
    int32_t word_letter_index;    // word event: letter index
    int32_t game_data[13];        // game values, each only ever raised
    int32_t music_enable;         // music switch, 0 off
    int32_t sound_enable;         // sound-effects switch, 0 off
    int32_t share_gem_time;       // game-clock seconds of the last share for gems that paid
    int32_t share_continue_time;  // game-clock seconds of the last share to continue or revive refill
    int32_t share_revives;        // share-to-continue revives left today
    int32_t reserved[253];        // zero; carried with the block
};

// Bit of PlayerBlock::flags that marks everything unlocked.
constexpr int32_t kFlagUnlockAll = 2;

static_assert(sizeof(PlayerBlock) == 2288, "the player block is 2,288 bytes");
static_assert(offsetof(PlayerBlock, MissionIndex) == 24);
static_assert(offsetof(PlayerBlock, LevelData) == 36);
static_assert(offsetof(PlayerBlock, DragonCount) == 96);
static_assert(offsetof(PlayerBlock, DoubleCoin) == 116);
static_assert(offsetof(PlayerBlock, daily_reward_time) == 128);
static_assert(offsetof(PlayerBlock, daily_reward_uptime) == 136);
static_assert(offsetof(PlayerBlock, daily_continous) == 144);
static_assert(offsetof(PlayerBlock, flags) == 148);
static_assert(offsetof(PlayerBlock, achivement_state) == 152);
static_assert(offsetof(PlayerBlock, daily_today_index) == 1176);
static_assert(offsetof(PlayerBlock, word_letter_index) == 1200);
static_assert(offsetof(PlayerBlock, game_data) == 1204);
static_assert(offsetof(PlayerBlock, music_enable) == 1256);
static_assert(offsetof(PlayerBlock, share_gem_time) == 1264);
static_assert(offsetof(PlayerBlock, share_revives) == 1272);
static_assert(offsetof(PlayerBlock, reserved) == 1276);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save file is little-endian");

} // namespace vorlap
