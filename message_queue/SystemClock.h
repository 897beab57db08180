#pragma once

#include <atomic>
#include <ctime>
#include <sys/time.h>

// The system clock as the message-queue library and the window timers read it. Production code
// reads the real clock; tests install a source of their own so that time stamps, day changes and
// timer intervals are deterministic.
namespace mq {

// Fills a time-of-day reading (seconds and microseconds since the epoch).
using TimeOfDaySource = void (*)(struct timeval* out);

// Replaces the clock; null restores the system's gettimeofday and time.
void set_time_of_day_source(TimeOfDaySource source);

// The current time of day, as gettimeofday gives it.
void time_of_day(struct timeval* out);

namespace detail {
extern std::atomic<TimeOfDaySource> g_time_of_day_source;
time_t seconds_from(TimeOfDaySource source);
} // namespace detail

// The current time in whole seconds since the epoch, as time(NULL) gives it. Inline: the record
// queue stamps every append and removal with it, and time() itself is a few nanoseconds.
inline time_t current_time() {
    TimeOfDaySource source = detail::g_time_of_day_source.load(std::memory_order_relaxed);
    return source ? detail::seconds_from(source) : time(nullptr);
}

} // namespace mq
