#include "message_queue/SystemClock.h"

#include <atomic>

namespace mq {

namespace {
// Worker threads read the clock too; a relaxed atomic keeps a test's swap of the source race-free.
std::atomic<TimeOfDaySource> g_source{nullptr};
} // namespace

void set_time_of_day_source(TimeOfDaySource source) { g_source.store(source, std::memory_order_relaxed); }

void time_of_day(struct timeval* out) {
    if (TimeOfDaySource source = g_source.load(std::memory_order_relaxed)) {
        source(out);
        return;
    }
    gettimeofday(out, nullptr);
}

time_t current_time() {
    TimeOfDaySource source = g_source.load(std::memory_order_relaxed);
    // time() is the cheap coarse reading; the record queue stamps every append and removal with it.
    if (!source) return time(nullptr);
    struct timeval now;
    source(&now);
    return now.tv_sec;
}

} // namespace mq
