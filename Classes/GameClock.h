#pragma once

#include <cstdint>
#include <functional>

namespace vorlap {

// The two clocks of the game state, each behind a seam that tests set.
//
// The game clock is the system time plus 28,800 seconds; the player block keeps its times in
// 32-bit fields. Sums are made in 64 bits so nothing overflows, and a stored field is widened
// back against the current clock (see fromField), so the fields keep working past 2038.
class GameClock {
public:
    // Offset of the game clock from the system time, in seconds.
    static constexpr int64_t kOffsetSeconds = 28800;
    // Length of a game-clock day, in seconds.
    static constexpr int64_t kSecondsPerDay = 86400;

    // The system time in seconds (time(NULL)), or what the test's source answers.
    static int64_t systemSeconds();
    // The game clock in seconds: systemSeconds() + 28,800.
    static int64_t gameSeconds();
    // The game clock as a 32-bit field holds it (its low 32 bits).
    static int32_t gameSecondsField();
    // The game-clock day of a time in game-clock seconds.
    static int64_t dayOf(int64_t gameSeconds) { return gameSeconds / kSecondsPerDay; }

    // A time read from a 32-bit field as game-clock seconds. Fields written before 2038 are their
    // own value; once the clock has passed 2^31 a negative field is a time written after that.
    static int64_t fromField(int32_t field);

    // The monotonic clock in milliseconds (seconds × 1,000 + nanoseconds / 1,000,000): the time
    // since the device started, whole.
    static int64_t uptimeMillis();
    // The same cut to 32 bits, as the player block stores it: it wraps as a 32-bit counter does,
    // first to negative values after 24.8 days.
    static int32_t monotonicMillis();

    // Replaces the system time; an empty function restores time(NULL).
    static void setSystemSecondsSource(std::function<int64_t()> source);
    // Replaces the monotonic clock (milliseconds, uncut); an empty function restores the system's.
    static void setMonotonicMillisSource(std::function<int64_t()> source);
};

} // namespace vorlap
