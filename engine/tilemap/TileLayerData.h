#pragma once

#include "engine/tilemap/TileGid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

// Reads the cells of a layer's <data> element in any of the map format's encodings: <tile gid>
// children (no encoding), "csv", or "base64" of little-endian 32-bit gids, the last optionally
// "zlib" or "gzip" compressed. The data must hold exactly `count` cells; decompression never
// produces more than that. On failure `error` says why and `gids` is unspecified.
bool decodeTileLayerData(const tinyxml2::XMLElement& data, std::size_t count, std::vector<TileGid>& gids,
                         std::string& error);

} // namespace engine
