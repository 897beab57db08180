// The share for gems, the share to continue with its daily revives, and the grant of a continue.
#include "Classes/CounterMath.h"
#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/sns_cpp.h"
#include "engine/audio/AudioEngine.h"

namespace vorlap {

namespace {

constexpr int32_t kShareGems = 20;
constexpr int32_t kRevivesPerDay = 5;

PlayerBlock& block() { return GameManager::mGameInfo.block(); }

// True when the game-clock day is later than the day of the stored time.
bool laterDayThan(int32_t storedTime) {
    // Compares day numbers, not elapsed time: a minute across the day boundary counts as later,
    // and a clock set back to an earlier day does not.
    return GameClock::dayOf(GameClock::gameSeconds()) > GameClock::dayOf(GameClock::fromField(storedTime));
}

// What each advert-continue reward type adds: 0 nothing, 1 a life, 2 300 coins, 3 3 gems.
void addAdvertReward(int32_t type) {
    // Only the pending counts grow here; refreshMoney() moves them into the record. With 1500
    // coins pending, type 2 leaves 1800.
    switch (type) {
    case 1: GameManager::m_add_life = wrapAdd(GameManager::m_add_life, 1); break;
    case 2: GameManager::m_add_coin = wrapAdd(GameManager::m_add_coin, 300); break;
    case 3: GameManager::m_add_gem = wrapAdd(GameManager::m_add_gem, 3); break;
    default: break;
    }
}

} // namespace

bool GameManager::can_get_share_gem() {
    return sns_cpp::get_instance()->can_share() != 0 && laterDayThan(block().share_gem_time);
}

void GameManager::share_get_gem(engine::Ref* target, const std::string& name) {
    mTarget = target;
    mSuccessFunc = name;
    m_is_shared_get_gem = true;
    // onWechatResp() tests the gem mark first and serves one request per answer, so each share
    // request clears the other's mark.
    m_is_shared_free_continue = false;
    sns_cpp::get_instance()->share_get_gem();
}

void GameManager::share_continue(engine::Ref* target, const std::string& name) {
    mFreeContinueTarget = target;
    mFreeContinueFunc = name;
    m_is_shared_free_continue = true;
    m_is_shared_get_gem = false;
    sns_cpp::get_instance()->share_continue();
}

void GameManager::check_share_free_continue() {
    if (!laterDayThan(block().share_continue_time)) return;
    // Refills to five instead of adding five, so two unused revives become 5, not 7. The new time
    // below makes further calls on the same day return early.
    block().share_revives = kRevivesPerDay;
    block().share_continue_time = get_time();
    saveGameRecord();
}

int GameManager::get_left_share_revive_time() {
    // Returns before the daily check, so the record is left alone while sharing is not available.
    if (sns_cpp::get_instance()->can_share() == 0) return 0;
    check_share_free_continue();
    return block().share_revives;
}

void GameManager::onWechatResp() {
    if (m_is_shared_get_gem) {
        share_get_gem_back();
    } else if (m_is_shared_free_continue) {
        free_continue_back();
    }
}

void GameManager::share_get_gem_back() {
    // The day is tested again when the answer arrives, so a second share on the same day adds no
    // gems. The script is still called back.
    if (laterDayThan(block().share_gem_time)) {
        m_add_gem = kShareGems;
        block().share_gem_time = get_time();
        saveGameRecord();
    }
    m_is_shared_get_gem = false;
    runDelayed(&GameManager::share_get_gem_back2);
}

void GameManager::free_continue_back() {
    auto* audio = engine::AudioEngine::sharedEngine();
    // Done before the marks are looked at, so the sound comes back even when no continue is
    // pending.
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();

    if (m_is_shared_free_continue) {
        block().share_continue_time = get_time();
        if (block().share_revives > 0) --block().share_revives;
        // Brings a negative count from the record up to 0.
        if (block().share_revives < 0) block().share_revives = 0;
        m_is_shared_free_continue = false;
        // Saved with the revive, so that a restart does not give it back.
        saveGameRecord();
    } else if (m_is_watchad_free_continue) {
        addAdvertReward(m_watch_ad_reward_type);
        // A repeated answer then finds no mark and returns below, with neither a second reward nor
        // a second callback.
        m_is_watchad_free_continue = false;
    } else {
        return;
    }
    runDelayed(&GameManager::free_continue_back2);
}

// Reads mTarget after the delay, so a clear() made during that half second cancels the call.
void GameManager::share_get_gem_back2() { callScript(mTarget, mSuccessFunc); }

void GameManager::free_continue_back2() { callScript(mFreeContinueTarget, mFreeContinueFunc); }

} // namespace vorlap
