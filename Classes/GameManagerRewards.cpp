// Pending money and the daily reward with its seven-day streak.
#include "Classes/CounterMath.h"
#include "Classes/GameClock.h"
#include "Classes/GameManager.h"

namespace vorlap {

namespace {

// No daily reward within this long of the last claim by the monotonic clock, in milliseconds.
constexpr int32_t kDailyGuardMillis = 7200000;
constexpr int64_t kLongestStreak = 7;

struct DailyReward {
    int32_t coins;
    int32_t gems;
};

// The reward of each streak day, 1 to 7.
constexpr DailyReward kDailyRewards[kLongestStreak] = {
    {1000, 0}, {0, 20}, {3000, 0}, {0, 40}, {5000, 0}, {0, 60}, {10000, 0},
};

// The streak day that a check found due. It goes into the record only when the reward is claimed,
// so asking again before the claim, even after a restart or an unrelated save, finds the same day
// rather than the next one. It holds while the record still has the claim time and streak it was
// worked out from.
struct DueStreak {
    bool found = false;
    int32_t claimTime = 0;
    int32_t base = 0;
    int32_t streak = 0;
};
DueStreak g_due;

bool dueStreakHolds(const PlayerBlock& record) {
    return g_due.found && g_due.claimTime == record.daily_reward_time && g_due.base == record.daily_continous;
}

PlayerBlock& block() { return GameManager::mGameInfo.block(); }

} // namespace

int32_t GameManager::m_add_coin = 0;
int32_t GameManager::m_add_gem = 0;
int32_t GameManager::m_add_life = 0;

GameInfo* GameManager::refreshMoney() {
    if (m_add_coin != 0 || m_add_gem != 0 || m_add_life != 0) {
        PlayerBlock& record = block();
        record.TotalCoin = wrapAdd(record.TotalCoin, m_add_coin);
        record.TotalGem = wrapAdd(record.TotalGem, m_add_gem);
        record.TotalLife = wrapAdd(record.TotalLife, m_add_life);
        m_add_coin = 0;
        m_add_gem = 0;
        m_add_life = 0;
        saveGameRecord();
    }
    return &mGameInfo;
}

bool GameManager::has_daily_reward() {
    PlayerBlock& record = block();
    if (!m_first_in_game) {
        // The claim's uptime is kept in 32 bits, so the time since it is taken modulo 2^32, which
        // holds across the counter's wraps. Whether the device has been up two hours (else the
        // stored value is from before a restart) is asked of the whole uptime: the 32-bit value
        // is negative from 24.8 days on and small again after 49.7.
        const int64_t uptime = GameClock::uptimeMillis();
        const auto lastClaim = static_cast<uint32_t>(record.daily_reward_uptime);
        const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(uptime) - lastClaim);
        if (elapsed > 0 && uptime > kDailyGuardMillis && elapsed < kDailyGuardMillis) return false;
    }

    const int64_t days = GameClock::dayOf(GameClock::gameSeconds()) -
                         GameClock::dayOf(GameClock::fromField(record.daily_reward_time));
    int64_t streak;
    if (days == 1) {
        streak = int64_t{record.daily_continous} + 1;
        if (streak > kLongestStreak) streak = 1;
        if (streak < 1) return false;
    } else if (days > 1) {
        streak = 1;
    } else {
        return false;
    }
    g_due = DueStreak{true, record.daily_reward_time, record.daily_continous, static_cast<int32_t>(streak)};
    return true;
}

int GameManager::get_daily_continous() {
    const PlayerBlock& record = block();
    return dueStreakHolds(record) ? g_due.streak : record.daily_continous;
}

void GameManager::clear_today_reward() {
    PlayerBlock& record = block();
    if (dueStreakHolds(record)) record.daily_continous = g_due.streak;
    g_due.found = false;
    record.daily_reward_time = get_time();
    record.daily_reward_uptime = static_cast<int64_t>(static_cast<uint32_t>(GameClock::monotonicMillis()));
    const int32_t day = record.daily_continous;
    if (day >= 1 && day <= kLongestStreak) {
        m_add_coin = wrapAdd(m_add_coin, kDailyRewards[day - 1].coins);
        m_add_gem = wrapAdd(m_add_gem, kDailyRewards[day - 1].gems);
    }
    // One save carries the claim and the reward (in the pending counts of the file's tail): a
    // stop between two saves would keep the claim and lose the reward.
    saveGameRecord();
}

} // namespace vorlap
