/*
 * Builds Tiled map XML as plain strings, so a test can write a map without a fixture on disk. The
 * element builders nest by concatenation: a data element goes into a layer, and layers and tile
 * sets go into the map body. The binary encodings share one path, from gids to bytes, then
 * optional compression, then base64. Nothing is escaped or checked, so names, attributes and cell
 * counts go out exactly as the caller gives them.
 */
#include "TileMapFixtures.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace tiletest {

std::string mapXml(int width, int height, const std::string& body, int tileWidth, int tileHeight,
                   const std::string& extraAttributes, const std::string& orientation) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.2\" orientation=\"" + orientation +
           "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\" " + extraAttributes +
           ">\n" + body + "</map>\n";
}

// One tileSize serves as both width and height, so tiles that are not square need a hand-written
// element. The inner text follows the image element.
std::string tileSetXml(int firstGid, const std::string& name, const std::string& image, int imageWidth,
                       int imageHeight, int tileSize, const std::string& inner, const std::string& imageAttributes) {
    const std::string size = std::to_string(tileSize);
    return " <tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name + "\" tilewidth=\"" + size +
           "\" tileheight=\"" + size + "\">\n  <image source=\"" + image + "\" width=\"" + std::to_string(imageWidth) +
           "\" height=\"" + std::to_string(imageHeight) + "\" " + imageAttributes + "/>\n" + inner + " </tileset>\n";
}

std::string layerXml(const std::string& name, int width, int height, const std::string& data,
                     const std::string& extraAttributes) {
    return " <layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" " + extraAttributes + ">\n  " + data + "\n </layer>\n";
}

std::string xmlTilesData(const std::vector<uint32_t>& gids) {
    std::string text = "<data>\n";
    // An empty cell, gid 0, becomes a tile element with no gid attribute.
    for (uint32_t gid : gids) text += gid ? "   <tile gid=\"" + std::to_string(gid) + "\"/>\n" : "   <tile/>\n";
    return text + "  </data>";
}

std::string csvData(const std::vector<uint32_t>& gids) {
    std::string text = "<data encoding=\"csv\">\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        // The comma stays at the end of a broken line and none follows the last value: gids 1 to 5
        // give "1,2,3,", then "4,5" on the next line.
        if (i + 1 < gids.size()) text += (i % 3 == 2) ? ",\n" : ",";
    }
    return text + "\n</data>";
}

std::string gidBytes(const std::vector<uint32_t>& gids) {
    std::string bytes;
    // Shifting gives the same byte order on any host: 0x80000003 becomes 03 00 00 80.
    for (uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((gid >> shift) & 0xFF);
    return bytes;
}

std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Without the cast through uint8_t, a byte of 0x80 or more could sign-extend and overwrite
        // the group's upper bits.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        // A missing second or third byte turns into padding: 01 00 00 00 encodes as "AQAAAA==".
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

std::string zlibCompress(const std::string& bytes, bool gzip) {
    z_stream stream;
    // Null allocator fields make zlib use its own default allocation.
    std::memset(&stream, 0, sizeof stream);
    // Window bits of 15 give a zlib wrapper; adding 16 selects a gzip one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Sized for the worst case, because the single deflate call below must finish the whole
    // stream.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
    // Drops the unused zero tail, which would otherwise be encoded as data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64Data(const std::vector<uint32_t>& gids) {
    return "<data encoding=\"base64\">\n   " + base64(gidBytes(gids)) + "\n  </data>";
}

std::string zlibData(const std::vector<uint32_t>& gids) {
    return "<data encoding=\"base64\" compression=\"zlib\">\n   " + base64(zlibCompress(gidBytes(gids), false)) +
           "\n  </data>";
}

std::string gzipData(const std::vector<uint32_t>& gids) {
    return "<data encoding=\"base64\" compression=\"gzip\">\n   " + base64(zlibCompress(gidBytes(gids), true)) +
           "\n  </data>";
}

} // namespace tiletest
