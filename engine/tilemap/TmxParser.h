#pragma once

#include <cstddef>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

class TileMapInfo;

// The map-file parser: reads a map file (the TMX format's XML) through the engine's XML parser
// entry, and so through the crypt read, into a TileMapInfo. It takes the map's size, tile size
// and orientation, its properties, its tile sets (inline or in their own file) with the tiles'
// properties, its tile layers with their cells in any of the format's data encodings, and its
// object groups; layers and object groups inside groups take the groups' offsets, opacities and
// visibility composed with their own, in file order. Anything malformed (a missing size, a layer
// whose data does not fill it, an unknown encoding) fails the whole file with one log line naming
// the file and the fault. What layer nodes cannot draw (image layers, tile animations, tints,
// parallax) is left out with one log line each.
class TmxParser {
public:
    // The most cells a map may have, and the most all its layers may hold together: 2^24, so
    // the gids of a whole map stay within 64 MiB.
    static constexpr std::size_t kMaxCells = std::size_t(1) << 24;
    // The most tiles a map or layer may have along either side: 2^24, the largest whole number a
    // float (the sizes' type) holds exactly, and as much as a layer with any cell can reach.
    static constexpr int kMaxTilesPerSide = 1 << 24;

    // The map information of `file` (autoreleased), or null when it cannot be read or is
    // malformed. Relative image and tile-set paths are taken from the map file's folder.
    static TileMapInfo* parseFile(const std::string& file);
    // The map information of a map file held in memory; `folder` stands for the file's folder
    // ("" for the current directory). `origin` names the map in log lines.
    static TileMapInfo* parseBuffer(const char* data, std::size_t size, const std::string& folder,
                                    const std::string& origin);

private:
    static TileMapInfo* parseRoot(const tinyxml2::XMLElement* root, const std::string& folder,
                                  const std::string& origin);
};

} // namespace engine
