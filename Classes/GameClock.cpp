/*
 * Answers each clock from its replaceable source when one is set and from the system otherwise;
 * the game clock, the 32-bit fields and their widening all derive from those two readings.
 */
#include "Classes/GameClock.h"

#include <ctime>
#include <limits>
#include <utility>

namespace vorlap {

namespace {

std::function<int64_t()>& systemSource() {
    static std::function<int64_t()> source;
    return source;
}

std::function<int64_t()>& monotonicSource() {
    static std::function<int64_t()> source;
    return source;
}

int64_t systemMonotonicMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

int64_t GameClock::systemSeconds() {
    const auto& source = systemSource();
    return source ? source() : static_cast<int64_t>(time(nullptr));
}

int64_t GameClock::gameSeconds() { return systemSeconds() + kOffsetSeconds; }

int32_t GameClock::gameSecondsField() { return static_cast<int32_t>(static_cast<uint32_t>(gameSeconds())); }

int64_t GameClock::fromField(int32_t field) {
    int64_t value = field;
    // Once the clock is past 2147483647, a field of -2147483648 becomes -2147483648 + 4294967296 =
    // 2147483648. Before that a negative field is returned as it is.
    if (value < 0 && gameSeconds() > std::numeric_limits<int32_t>::max()) value += int64_t{1} << 32;
    return value;
}

int64_t GameClock::uptimeMillis() {
    const auto& source = monotonicSource();
    return source ? source() : systemMonotonicMillis();
}

int32_t GameClock::monotonicMillis() { return static_cast<int32_t>(static_cast<uint32_t>(uptimeMillis())); }

void GameClock::setSystemSecondsSource(std::function<int64_t()> source) { systemSource() = std::move(source); }

void GameClock::setMonotonicMillisSource(std::function<int64_t()> source) { monotonicSource() = std::move(source); }

} // namespace vorlap
