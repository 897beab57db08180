// The flags and counters that live in the engine's user defaults.
#include "Classes/GameManager.h"
#include "engine/files/UserDefault.h"

namespace vorlap {

namespace {

constexpr const char* kGuideTimes = "guide_times";
constexpr const char* kCanPush = "can_push";
constexpr const char* kDieHint = "die_hint_already";
constexpr const char* kAddRoleHint = "hint_add_role_again";
constexpr const char* kEnterStoreCount = "enter_store_count";
// Used only while the key is absent, so a new player gets the guide 20 times.
constexpr int kGuideTimesAtFirstRun = 20;
constexpr int kStoreVisitsBeforeRound = 8;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

} // namespace

bool GameManager::m_can_push = true;
int32_t GameManager::m_guide_times = 0;
bool GameManager::m_die_hint_already = false;
bool GameManager::m_hint_add_role_again = false;

// Has to run before need_guide(), which would otherwise write the initial 0 over the stored count.
void GameManager::readUserDefaults() {
    m_guide_times = store()->getIntegerForKey(kGuideTimes, kGuideTimesAtFirstRun);
    m_can_push = store()->getBoolForKey(kCanPush, true);
    m_die_hint_already = store()->getBoolForKey(kDieHint, false);
    m_hint_add_role_again = store()->getBoolForKey(kAddRoleHint, false);
}

bool GameManager::can_push() { return m_can_push; }

void GameManager::set_can_push(int value) {
    m_can_push = value != 0;
    store()->setBoolForKey(kCanPush, m_can_push);
    // Flushed at each change, so the setting does not wait for a later write.
    store()->flush();
}

bool GameManager::is_die_hint() { return m_die_hint_already; }

// Goes one way: nothing in these functions sets the hint back to false.
void GameManager::set_die_hint_true() {
    m_die_hint_already = true;
    store()->setBoolForKey(kDieHint, true);
    store()->flush();
}

bool GameManager::is_add_role_hint_again() { return m_hint_add_role_again; }

void GameManager::set_add_role_hint_again_true() {
    m_hint_add_role_again = true;
    store()->setBoolForKey(kAddRoleHint, true);
    store()->flush();
}

// Uses up one guide per call, so it should be asked once per run. The answer comes from the count
// before the decrement: with 1 left it returns true and stores 0, and the next call returns false.
bool GameManager::need_guide() {
    const bool need = m_guide_times > 0;
    if (need) --m_guide_times;
    // Corrects a negative count read from the store.
    if (m_guide_times < 0) m_guide_times = 0;
    store()->setIntegerForKey(kGuideTimes, m_guide_times);
    store()->flush();
    return need;
}

bool GameManager::check_rate() {
    const int visits = store()->getIntegerForKey(kEnterStoreCount, 0);
    // The count climbs to 8 and then starts over at 0, so a full round takes nine calls: 7 becomes
    // 8, and 8 becomes 0.
    store()->setIntegerForKey(kEnterStoreCount, visits < kStoreVisitsBeforeRound ? visits + 1 : 0);
    store()->flush();
    // The answer is false whatever the count; the stored number is the only effect.
    return false;
}

bool GameManager::rate_us() { return false; }

} // namespace vorlap
