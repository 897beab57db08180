#include "window/WndTimerManager.h"

#include "message_queue/SystemClock.h"
#include "window/WndExports.h"

#include <vector>

namespace {
WndTimerManager* g_manager = nullptr;
// Counts the managers destroyed, so that a walk can tell that its own manager is gone even when
// a fresh one has been made since (it may live at the same address).
uint64_t g_destroyed = 0;

int64_t elapsed_micros(const struct timeval& now, const struct timeval& then) {
    return (static_cast<int64_t>(now.tv_sec) - then.tv_sec) * 1000000 + (static_cast<int64_t>(now.tv_usec) - then.tv_usec);
}
} // namespace

WndTimerManager* WndTimerManager::shareTimerManager() {
    if (!g_manager) g_manager = new WndTimerManager();
    return g_manager;
}

void WndTimerManager::destroy() {
    delete g_manager;
    g_manager = nullptr;
    ++g_destroyed;
}

WndTimerManager::WndTimerManager() { mq::time_of_day(&m_cache); }

int WndTimerManager::add_timer(int handle, unsigned id, unsigned elapse_ms, timer_callback callback) {
    const int64_t key = key_of(handle, id);
    auto it = m_timers.find(key);
    if (it != m_timers.end()) {
        it->second.elapse = elapse_ms;
        it->second.callback = callback;
        it->second.last_fire = m_cache;
        return 0;
    }
    m_timers.emplace(key, timer_info{handle, id, elapse_ms, callback, m_cache});
    ++m_changes;
    return 0;
}

int WndTimerManager::remove_timer(int handle, unsigned id) {
    if (m_timers.erase(key_of(handle, id)) != 0) ++m_changes;
    return 0;
}

void WndTimerManager::remove_timer(int handle) {
    // A handle's timers are the keys from (handle, 0) up to (handle, 0xFFFFFFFF).
    auto first = m_timers.lower_bound(key_of(handle, 0));
    auto last = m_timers.upper_bound(key_of(handle, 0xFFFFFFFFu));
    if (first == last) return;
    m_timers.erase(first, last);
    ++m_changes;
}

int WndTimerManager::adjust(int t) {
    m_offset = static_cast<int64_t>(m_cache.tv_sec) - t;
    return static_cast<int>(m_offset);
}

void WndTimerManager::update() {
    struct timeval now;
    mq::time_of_day(&now);
    now.tv_sec -= m_offset;
    // The clock was set back (or adjusted back): counting from last fire times that now lie in
    // the future would keep every timer silent until the clock caught up. Each timer's interval
    // counts from this update instead. A forward jump needs nothing: each due timer fires once.
    if (elapsed_micros(now, m_cache) < 0) {
        for (auto& entry : m_timers) entry.second.last_fire = now;
    }
    m_cache = now;

    const uint64_t destroyed = g_destroyed;
    auto it = m_timers.begin();
    while (it != m_timers.end()) {
        timer_info& timer = it->second;
        if (elapsed_micros(m_cache, timer.last_fire) < static_cast<int64_t>(timer.elapse) * 1000) {
            ++it;
            continue;
        }
        timer.last_fire = m_cache;
        const int64_t key = it->first;
        const uint64_t changes = m_changes;
        // Copied out: the call may remove this very timer.
        const int handle = timer.handle;
        const unsigned id = timer.id;
        const unsigned elapse = timer.elapse;
        if (timer_callback callback = timer.callback) {
            callback(handle, id, elapse, 0);
        } else {
            WndPostMessage(handle, WNDMSG_TIMER, static_cast<int>(id), static_cast<int>(elapse));
        }
        // A handler may even have shut the window layer down, taking this manager with it.
        if (g_destroyed != destroyed) return;
        it = changes == m_changes ? std::next(it) : m_timers.upper_bound(key);
    }
}
