#pragma once

#include <cstdint>

namespace vorlap {

// a + b for the record's 32-bit counters, wrapping as two's complement does, as the counters
// always behaved, but without signed overflow.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace vorlap
