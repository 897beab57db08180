#pragma once

#include <cstdint>

namespace engine {

// One vertex as the engine's programs take it: position (points, already placed by the
// model-view matrix), colour (premultiplied when the texture is) and texture coordinates.
struct V3F_C4B_T2F {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// The four corners of a sprite.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl, br, tl, tr;
};

// A GL blend function pair.
struct BlendFunc {
    unsigned int src;
    unsigned int dst;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

// GL_ONE, GL_ONE_MINUS_SRC_ALPHA: for premultiplied colours.
constexpr BlendFunc kBlendPremultiplied{1, 0x0303};
// GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA: for straight colours.
constexpr BlendFunc kBlendStraight{0x0302, 0x0303};

} // namespace engine
