// Rewarded adverts that continue a run, the advert that rewards at once, and the plain adverts.
#include "Classes/GameManager.h"
#include "Classes/sns_cpp.h"

namespace vorlap {

namespace {

// Reward types of an advert continue (m_watch_ad_reward_type).
constexpr int32_t kRewardNothing = 0;
constexpr int32_t kRewardLife = 1;
constexpr int32_t kRewardCoins = 2;
constexpr int32_t kRewardGems = 3;

// Marks an advert continue pending with `rewardType`; the share marks stay as they are.
void requestAdvertContinue(engine::Ref* target, const std::string& name, int32_t rewardType) {
    // Kept as a plain pointer that nothing here retains, so the target has to stay alive until the
    // delayed callback has run.
    GameManager::mFreeContinueTarget = target;
    GameManager::mFreeContinueFunc = name;
    // free_continue_back() looks at this mark only when the share mark is unset, and clears it
    // once the reward is added, so one request pays once.
    GameManager::m_is_watchad_free_continue = true;
    GameManager::m_watch_ad_reward_type = rewardType;
}

} // namespace

engine::Ref* GameManager::mTarget = nullptr;
std::string GameManager::mSuccessFunc;
std::string GameManager::mFailFunc;
engine::Ref* GameManager::mFreeContinueTarget = nullptr;
std::string GameManager::mFreeContinueFunc;
bool GameManager::m_is_shared_get_gem = false;
bool GameManager::m_is_shared_free_continue = false;
bool GameManager::m_is_watchad_free_continue = false;
int32_t GameManager::m_watch_ad_reward_type = kRewardGems;
// True until the first show_ad() since the program started, which uses it up.
bool GameManager::m_first_show_ad = true;

// The request is marked before the advert starts, so free_continue_back() finds the target and the
// reward type however soon the answer comes.
void GameManager::watch_ad_continue(engine::Ref* target, const std::string& name) {
    requestAdvertContinue(target, name, kRewardGems);
    sns_cpp::get_instance()->watch_ad_continue();
}

void GameManager::watch_ad_continue_life(engine::Ref* target, const std::string& name) {
    requestAdvertContinue(target, name, kRewardLife);
    sns_cpp::get_instance()->watch_ad_continue();
}

void GameManager::watch_ad_continue_coin(engine::Ref* target, const std::string& name) {
    requestAdvertContinue(target, name, kRewardCoins);
    sns_cpp::get_instance()->watch_ad_continue();
}

void GameManager::watch_ad_continue2(engine::Ref* target, const std::string& name) {
    requestAdvertContinue(target, name, kRewardNothing);
    sns_cpp::get_instance()->watch_ad_continue2();
}

// Shows no advert. The pending counts are set before the script is called, so a refreshMoney()
// made inside the callback already pays the 1500 coins and the gem.
void GameManager::show_ad2(engine::Ref* target, const std::string& ok, const std::string& fail) {
    mTarget = target;
    mSuccessFunc = ok;
    mFailFunc = fail;
    m_add_coin = 1500;
    m_add_gem = 1;
    callScript(mTarget, mSuccessFunc);
}

void GameManager::show_ad() {
    // Runs ahead of the first-call test, so the call that shows nothing is counted as well.
    check_rate();
    if (m_first_show_ad) {
        m_first_show_ad = false;
        return;
    }
    sns_cpp::get_instance()->show_interstitial_ad();
}

bool GameManager::can_show_ad() { return true; }

void GameManager::show_ad_by_index(int index) { sns_cpp::get_instance()->show_ad_by_index(index); }

void GameManager::hide_ad_by_index(int index) { sns_cpp::get_instance()->hide_ad_by_index(index); }

// A callback still waiting on mTarget then ends at the null check in callScript(). The target of a
// continue is a separate pointer and stays set.
void GameManager::clear() { mTarget = nullptr; }

} // namespace vorlap
