#pragma once

#include "window/WndTypes.h"

#include <cstdint>
#include <cstddef>
#include <map>
#include <sys/time.h>

// One window timer.
struct timer_info {
    int32_t handle;           // the owning window's handle
    uint32_t id;              // the caller's timer id (any value, 0 included)
    uint32_t elapse;          // the interval, in milliseconds (0 fires at every update)
    timer_callback callback;  // called when due; null posts WNDMSG_TIMER to the window instead
    struct timeval last_fire; // the manager's clock at the last fire (or when set)
};

// All timers of all windows, keyed by (handle, id), driven once per frame by update() from the
// renderer's frame callback, after the message pump and before the engine's main loop. The clock
// is the wall clock (the message-queue library's clock source, which tests replace), less an
// adjustable offset. Render thread only; no lock.
class WndTimerManager {
public:
    // The manager, created on first use (its clock read then).
    static WndTimerManager* shareTimerManager();
    // Deletes the manager and its timers; the next shareTimerManager() makes a fresh one.
    static void destroy();

    // Reads the clock, then fires every timer whose interval has passed since its last fire, in
    // key order, once at most. When the clock reads earlier than at the last update, every
    // interval restarts from now. Timer functions and the handlers they reach may set and kill
    // timers and destroy windows: a timer removed before its turn does not fire.
    void update();
    // Sets (or replaces) the timer (handle, id); its interval counts from the last update's clock.
    int add_timer(int handle, unsigned id, unsigned elapse_ms, timer_callback callback);
    // Removes the timer (handle, id) if present. Returns 0.
    int remove_timer(int handle, unsigned id);
    // Removes every timer of the handle.
    void remove_timer(int handle);
    // Sets the offset so that the clock reads `t` seconds at the last update; returns the new
    // offset (seconds subtracted from the system clock). Timers' last fire times stay.
    int adjust(int t);
    // The clock as read at the last update (or at construction), offset applied.
    const struct timeval* cache_time() const { return &m_cache; }
    // Number of timers set.
    std::size_t timer_count() const { return m_timers.size(); }

private:
    WndTimerManager();
    static int64_t key_of(int handle, unsigned id) {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(handle)) << 32) + id;
    }

    struct timeval m_cache;
    // Seconds subtracted from the system clock at every update (64-bit: clocks past 2038).
    int64_t m_offset = 0;
    std::map<int64_t, timer_info> m_timers;
    // Counts insertions and removals, so that the walk knows when it must find its place again.
    uint64_t m_changes = 0;
};
