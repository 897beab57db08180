#pragma once

#include <cstdint>

namespace engine {

// A tile id (gid) as map files store it: the tile's number across all tile sets of the map in
// the low 29 bits, and three flip flags in the top bits. 0 is an empty cell.
using TileGid = uint32_t;

// The tile is mirrored left to right.
constexpr TileGid kTileFlippedHorizontally = 0x80000000u;
// The tile is mirrored top to bottom.
constexpr TileGid kTileFlippedVertically = 0x40000000u;
// The tile is mirrored across its top-left to bottom-right diagonal (applied before the other two).
constexpr TileGid kTileFlippedDiagonally = 0x20000000u;
constexpr TileGid kTileFlipFlags = kTileFlippedHorizontally | kTileFlippedVertically | kTileFlippedDiagonally;

// The tile's number without its flip flags.
constexpr TileGid tileIdOf(TileGid gid) { return gid & ~kTileFlipFlags; }

} // namespace engine
