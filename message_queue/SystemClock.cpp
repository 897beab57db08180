#include "message_queue/SystemClock.h"

namespace mq {

namespace detail {
// Worker threads read the clock too; a relaxed atomic keeps a test's swap of the source race-free.
std::atomic<TimeOfDaySource> g_time_of_day_source{nullptr};

time_t seconds_from(TimeOfDaySource source) {
    struct timeval now;
    source(&now);
    return now.tv_sec;
}
} // namespace detail

void set_time_of_day_source(TimeOfDaySource source) {
    detail::g_time_of_day_source.store(source, std::memory_order_relaxed);
}

void time_of_day(struct timeval* out) {
    if (TimeOfDaySource source = detail::g_time_of_day_source.load(std::memory_order_relaxed)) {
        source(out);
        return;
    }
    gettimeofday(out, nullptr);
}

} // namespace mq
