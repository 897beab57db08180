// The game clock, the lives timer's values and the lives-full notification.
#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/sns_cpp.h"

#include <algorithm>
#include <limits>

namespace vorlap {

namespace {

constexpr int kSecondsPerLife = 600;
constexpr int kFullLives = 5;
constexpr int kNotifyLivesFull = 1;

// Seconds until five lives are back, in 64 bits: the lives count comes from the file or the
// scripts and may be anything, and a 32-bit sum would overflow.
int64_t secondsUntilFullLives() {
    const PlayerBlock& block = GameManager::mGameInfo.block();
    return int64_t{kSecondsPerLife} * (kFullLives - int64_t{block.TotalLife}) +
           GameClock::fromField(block.last_get_life) - GameClock::gameSeconds();
}

int clampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int GameManager::get_time() { return GameClock::gameSecondsField(); }

int GameManager::time_per_life() { return kSecondsPerLife; }

int GameManager::get_last_get_life() { return mGameInfo.block().last_get_life; }

void GameManager::set_last_get_life(int t) { mGameInfo.block().last_get_life = t == -1 ? get_time() : t; }

void GameManager::notify_life_full() {
    if (mGameInfo.block().TotalLife >= kFullLives) return;
    const int64_t seconds = secondsUntilFullLives();
    if (seconds > 0) sns_cpp::get_instance()->add_notify(kNotifyLivesFull, clampToInt(seconds));
}

int GameManager::notify_life_full2() {
    if (mGameInfo.block().TotalLife >= kFullLives) return 0;
    return clampToInt(std::max<int64_t>(0, secondsUntilFullLives()));
}

} // namespace vorlap
