#pragma once

// The layers and tile ids of the runner's floor maps, and the tiles each floor tile style draws.

#include <cstdint>

namespace vorlap {

// Layer of the floor's body tiles.
inline constexpr const char* TILELAYER_FLOOR = "floor";
// Layer of the floor's top tiles.
inline constexpr const char* TILELAYER_FLOOR2 = "floor2";
// Layer that the floor builder empties in the columns it rebuilds.
inline constexpr const char* TILELAYER_SECOND = "second";

constexpr uint32_t TGID_NONE = 0;       // empty cell
constexpr uint32_t TGID_FLAT = 1;       // top tile of style 0
constexpr uint32_t TGID_FLAT2 = 2;      // a tile of the tile sets; the builder does not use it
constexpr uint32_t TGID_LEFT_EDGE = 3;  // a tile of the tile sets; the builder does not use it
constexpr uint32_t TGID_RIGHT_EDGE = 4; // a tile of the tile sets; the builder does not use it
constexpr uint32_t TGID_BRICK_ODD = 5;  // body tile of style 0 in odd rows counted from the bottom
constexpr uint32_t TGID_BRICK_EVEN = 6; // body tile of style 0 in even rows counted from the bottom

// The top tile ("floor2") of floor tile style `style`; styles other than 0, 1 and 2 draw like 3.
constexpr uint32_t floorTopTile(int style) {
    return style == 0 ? TGID_FLAT : style == 1 ? 7 : style == 2 ? 10 : 13;
}

// The body tile ("floor") of style `style` at `depth` rows above the bottom row (0 for it).
constexpr uint32_t floorBodyTile(int style, int depth) {
    if (style == 0) return depth % 2 != 0 ? TGID_BRICK_ODD : TGID_BRICK_EVEN;
    return style == 1 ? 16 : style == 2 ? 17 : 18;
}

} // namespace vorlap
