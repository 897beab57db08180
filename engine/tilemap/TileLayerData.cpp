/*
 * Turns the text or child elements of a layer's data element into one gid per cell, choosing the
 * decoder by the encoding attribute. Base64 text passes through up to three stages: text to bytes,
 * bytes through zlib, then four bytes per gid. Every path must end with exactly the requested cell
 * count, and each failure returns false with a message in the caller's error string. No state is
 * kept between calls.
 */
#include "engine/tilemap/TileLayerData.h"

#include "engine/tilemap/Base64.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// Always returns false, so a caller can write the message and fail in one return statement.
bool countMismatch(std::size_t found, std::size_t count, std::string& error) {
    error = "the layer data holds " + std::to_string(found) + " tiles, the layer " + std::to_string(count);
    return false;
}

// Reads one gid per tile child, in document order. An element with no tile children passes only
// when count is 0.
bool decodeXmlTiles(const tinyxml2::XMLElement& data, std::size_t count, std::vector<TileGid>& gids,
                    std::string& error) {
    // No room is set aside for the count the layer claims: the cells grow with the elements the
    // file really holds.
    gids.clear();
    for (const tinyxml2::XMLElement* tile = data.FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        // Checked before the push, so reading stops at the first surplus tile and the message says
        // count + 1 however many more follow.
        if (gids.size() == count) return countMismatch(count + 1, count, error);
        unsigned gid = 0; // a tile element without a gid is an empty cell
        // The attribute is looked up first because a missing gid is allowed while an unreadable
        // one is an error; the query alone would report both as not successful.
        if (tile->Attribute("gid") && tile->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS) {
            error = std::string("a tile's gid is no number: ") + tile->Attribute("gid");
            return false;
        }
        gids.push_back(gid);
    }
    return gids.size() == count || countMismatch(gids.size(), count, error);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses decimal gids separated by commas, with spaces and line breaks allowed around each number.
// One comma after the last gid is accepted, but an empty field as in "1,,2" fails, since a digit
// must follow each comma unless the text ends.
bool decodeCsv(std::string_view text, std::size_t count, std::vector<TileGid>& gids, std::string& error) {
    gids.clear();
    // Each gid takes a digit and a comma at least, so the text bounds what is held before the
    // count is known.
    gids.reserve(std::min(count, text.size() / 2 + 1));
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && isSpace(text[i])) ++i;
        if (i == n) break; // the end, possibly right after a comma
        if (text[i] < '0' || text[i] > '9') {
            error = "the layer's CSV data holds something other than gids";
            return false;
        }
        uint64_t value = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
            // Tested after every digit, so value is at most 4294967295 before the next
            // multiplication by ten and the 64-bit sum cannot wrap, however long the digit run is.
            if (value > 0xFFFFFFFFu) {
                error = "a gid in the layer's CSV data is larger than 32 bits";
                return false;
            }
            ++i;
        }
        if (gids.size() == count) return countMismatch(count + 1, count, error);
        gids.push_back(static_cast<TileGid>(value));
        while (i < n && isSpace(text[i])) ++i;
        if (i == n) break;
        if (text[i] != ',') {
            error = "the layer's CSV data holds something other than gids";
            return false;
        }
        ++i;
    }
    return gids.size() == count || countMismatch(gids.size(), count, error);
}

// Inflates a zlib or gzip stream into exactly `expected` bytes. The output grows with what the
// stream yields, up to one byte more than expected, so a stream that holds more shows itself
// without being inflated further, and a short stream holds no more than it yields.
bool inflateExactly(const std::vector<uint8_t>& packed, bool gzip, std::size_t expected, std::vector<uint8_t>& out,
                    std::string& error) {
    // The spare byte gives inflate room to go on after the last expected byte, so it can either
    // reach the end of the stream or reveal surplus output.
    const std::size_t limit = expected + 1;
    out.assign(std::min<std::size_t>(limit, 64 * 1024), 0);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // A window of 15 bits is zlib's largest; adding 16 makes zlib expect a gzip header and trailer
    // in place of its own.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "the decompressor could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::size_t produced = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        // A full buffer doubles until it meets the limit. For 200 × 200 tiles, 160000 bytes are
        // expected and the buffer goes 65536, 131072, 160001. Full at the limit means the stream
        // holds too much, so the loop stops.
        if (produced == out.size()) {
            if (out.size() == limit) break;
            out.resize(std::min(limit, out.size() * 2));
        }
        // Set again on each pass, because resize may have moved the buffer.
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        result = inflate(&stream, Z_NO_FLUSH);
        // The loop leaves by any result other than Z_OK: the stream's end, damaged data, or input
        // that ran out before the end.
        produced = out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    // Must come before the check of result: stopping at the limit leaves result at Z_OK, which
    // would otherwise be reported as damaged data.
    if (produced > expected) {
        error = "the layer's compressed data holds more than the layer's tiles";
        return false;
    }
    if (result != Z_STREAM_END) {
        error = gzip ? "the layer's gzip data is damaged or cut short" : "the layer's zlib data is damaged or cut short";
        return false;
    }
    if (produced != expected) return countMismatch(produced / 4, expected / 4, error);
    // Drops the spare room behind the data, as the caller takes the vector's size as the number of
    // bytes decoded.
    out.resize(expected);
    return true;
}

bool decodeBase64Tiles(std::string_view text, const char* compression, std::size_t count, std::vector<TileGid>& gids,
                       std::string& error) {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(text, bytes)) {
        error = "the layer's base64 data is not valid base64";
        return false;
    }
    // An empty compression attribute counts as none here, and the bytes are then taken as plain
    // gids.
    if (compression && *compression) {
        const std::string_view kind(compression);
        if (kind != "zlib" && kind != "gzip") {
            error = "the layer data's compression \"" + std::string(kind) + "\" is not supported";
            return false;
        }
        std::vector<uint8_t> inflated;
        if (!inflateExactly(bytes, kind == "gzip", count * 4, inflated, error)) return false;
        bytes.swap(inflated);
    }
    // Inflated data already has the exact size; this and the next check matter for uncompressed
    // data.
    if (bytes.size() % 4 != 0) {
        error = "the layer's data is no whole number of 32-bit gids";
        return false;
    }
    if (bytes.size() / 4 != count) return countMismatch(bytes.size() / 4, count, error);
    gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* p = &bytes[i * 4];
        // Assembled byte by byte, so the result does not depend on the machine's byte order: 05 01
        // 00 00 gives 261. Each byte is widened before its shift, because a plain int could not
        // hold a top byte of 128 or more shifted by 24.
        gids[i] = TileGid(p[0]) | TileGid(p[1]) << 8 | TileGid(p[2]) << 16 | TileGid(p[3]) << 24;
    }
    return true;
}

} // namespace

bool decodeTileLayerData(const tinyxml2::XMLElement& data, std::size_t count, std::vector<TileGid>& gids,
                         std::string& error) {
    const char* encoding = data.Attribute("encoding");
    const char* compression = data.Attribute("compression");
    // Tested before the encoding, since chunks would otherwise be read as a layer without tiles or
    // text and fail with a misleading count.
    if (data.FirstChildElement("chunk")) {
        error = "chunked layer data (infinite maps) is not supported";
        return false;
    }
    if (!encoding) {
        if (compression) {
            error = "the layer data is compressed without an encoding";
            return false;
        }
        return decodeXmlTiles(data, count, gids, error);
    }
    const char* text = data.GetText();
    // GetText gives null for an element without text, and a string_view must not be built from a
    // null pointer.
    const std::string_view body = text ? std::string_view(text) : std::string_view();
    if (std::strcmp(encoding, "csv") == 0) {
        if (compression) {
            error = "CSV layer data cannot be compressed";
            return false;
        }
        return decodeCsv(body, count, gids, error);
    }
    if (std::strcmp(encoding, "base64") == 0) return decodeBase64Tiles(body, compression, count, gids, error);
    error = std::string("the layer data's encoding \"") + encoding + "\" is not supported";
    return false;
}

} // namespace engine
