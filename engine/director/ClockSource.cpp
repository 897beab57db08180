/*
 * Reads real time from steady_clock, which never runs backwards, in fractional seconds.
 */
#include "engine/director/ClockSource.h"

#include <chrono>

namespace engine {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
