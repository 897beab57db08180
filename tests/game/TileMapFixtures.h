#pragma once

// Map files written at test time: small TMX texts and the encodings of their layer data.

#include <cstdint>
#include <string>
#include <vector>

namespace tiletest {

// A <map> element around `body`.
std::string mapXml(int width, int height, const std::string& body, int tileWidth = 32, int tileHeight = 32,
                   const std::string& extraAttributes = "", const std::string& orientation = "orthogonal");
// An inline <tileset> of tiles cut from `image` (imageWidth × imageHeight pixels); `imageAttributes`
// go on its <image> element.
std::string tileSetXml(int firstGid, const std::string& name, const std::string& image, int imageWidth,
                       int imageHeight, int tileSize = 32, const std::string& inner = "",
                       const std::string& imageAttributes = "");
// A <layer> around a <data> element.
std::string layerXml(const std::string& name, int width, int height, const std::string& data,
                     const std::string& extraAttributes = "");

// <data> elements holding `gids` in each encoding.
std::string xmlTilesData(const std::vector<uint32_t>& gids);
std::string csvData(const std::vector<uint32_t>& gids);
std::string base64Data(const std::vector<uint32_t>& gids);
std::string zlibData(const std::vector<uint32_t>& gids);
std::string gzipData(const std::vector<uint32_t>& gids);

// The little-endian bytes of `gids`, and helpers to encode them.
std::string gidBytes(const std::vector<uint32_t>& gids);
std::string base64(const std::string& bytes);
std::string zlibCompress(const std::string& bytes, bool gzip);

} // namespace tiletest
