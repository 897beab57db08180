#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float helpers of the playback clock. Data files and scripts can hand the clock values that a
// plain cast or a subtraction loop does not survive (NaN, infinities, lengths far beyond a
// cycle), so every truncation and every wrap of the clock goes through here.
namespace Kelvra::KvArmature {

// `value` truncated toward zero; NaN gives 0 and values beyond the int range its limits.
inline int truncToInt(float value) {
    if (value > -2147483648.0f && value < 2147483647.0f) return static_cast<int>(value);
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The low 8 bits of `value` truncated toward zero, as an unsigned conversion cuts them (a value
// of 257 gives 1, -1 gives 255); NaN gives 0.
inline uint8_t lowByte(float value) {
    // Within 32 bits the remainder below is the value itself.
    if (value > -4294967296.0f && value < 4294967296.0f) return static_cast<uint8_t>(static_cast<int64_t>(value) & 0xFF);
    if (std::isnan(value) || std::isinf(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    const double wrapped = std::fmod(truncated, 4294967296.0);
    return static_cast<uint8_t>(static_cast<int64_t>(wrapped) & 0xFF);
}

// Subtracts `step` from `value` while `value` is at least `step` (a step above 0). A value that
// is not finite ends at 0, and one that lies very many steps ahead takes the remainder at once:
// subtracting one step at a time would never end there.
inline void wrapDown(float& value, float step) {
    if (!(step > 0)) return;
    // Most calls: a finite value inside the step already (NaN and -inf fail the test and go on).
    if (value < step && value > -std::numeric_limits<float>::infinity()) return;
    if (!std::isfinite(value)) {
        value = 0;
        return;
    }
    if (value / step > 1.0e6f) value = std::fmod(value, step);
    while (value >= step) {
        const float next = value - step;
        if (next == value) { // below float precision: no step changes it any more
            value = std::fmod(value, step);
            break;
        }
        value = next;
    }
}

} // namespace Kelvra::KvArmature
