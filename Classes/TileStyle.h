#pragma once

namespace vorlap {

// The floor tile style for a draw of lrand48 (0 to 2^31 - 1): the integer part of
// draw × 2^-31 × 4, worked in single precision. The 64 largest draws round to 2^31 and give 4,
// which the floor builder draws like 3.
inline int tileStyleForDraw(long draw) {
    const float scaled = static_cast<float>(draw) * 4.656612873077393e-10f;  // 2^-31
    return static_cast<int>(scaled * 4.0f);
}

} // namespace vorlap
