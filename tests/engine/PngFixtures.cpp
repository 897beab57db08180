/*
 * Builds small PNG files in memory for tests, then edits or searches their chunks. A recipe from
 * variedRecipe goes to writePng, which has libpng encode it into a byte vector through a write
 * callback. That vector can go on to withChunkAfterHeader, which splices in a hand-made chunk, or
 * to chunkOffset, which walks the chunks by their length fields. The recipe and the writer both
 * size a row with rowBytes, so they agree on the sample layout.
 */
#include "PngFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pngtest {

namespace {

int channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
    }
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    // The io pointer is the output vector that writePng registers, so that vector has to live
    // until the last write.
    out->insert(out->end(), data, data + length);
}

// With a null flush function libpng would use its default one, which treats the io pointer as a
// FILE.
void noFlush(png_structp) {}

} // namespace

std::size_t rowBytes(const PngRecipe& recipe) {
    // Adding 7 rounds up to a whole byte: 13 pixels of one 1-bit sample take (13 + 7) / 8 = 2
    // bytes.
    return (static_cast<std::size_t>(recipe.width) * channels(recipe.colorType) * recipe.bitDepth + 7) / 8;
}

PngRecipe variedRecipe(int colorType, int bitDepth) {
    PngRecipe recipe;
    recipe.colorType = colorType;
    recipe.bitDepth = bitDepth;
    recipe.rows.resize(rowBytes(recipe) * recipe.height);
    uint32_t state = 12345;
    for (uint8_t& byte : recipe.rows) {
        // The fixed seed gives the same samples on each run. Bits 16 to 23 are used because the
        // low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (1 << bitDepth); ++i)
            recipe.palette.push_back(png_color{static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                                             static_cast<png_byte>(i * 5 + 9)});
        // Every byte is a valid run of indices: an 8-bit palette has all 256 entries.
    }
    return recipe;
}

std::vector<unsigned char> writePng(const PngRecipe& recipe) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(recipe.height));
    for (int y = 0; y < recipe.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(recipe.rows.data()) + rowBytes(recipe) * y;
    // libpng reports an error by jumping back here, and the caller gets an empty vector. Both
    // vectors are built above this point, so the jump skips no destructor of theirs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(recipe.width), static_cast<png_uint_32>(recipe.height), recipe.bitDepth,
                 recipe.colorType, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty())
        png_set_PLTE(png, info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
    if (!recipe.paletteAlpha.empty())
        png_set_tRNS(png, info, recipe.paletteAlpha.data(), static_cast<int>(recipe.paletteAlpha.size()), nullptr);
    if (recipe.transparentColour) png_set_tRNS(png, info, nullptr, 0, &recipe.transparent);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> bigEndian(uint32_t value) {
    std::vector<unsigned char> bytes(4);
    png_save_uint_32(bytes.data(), value);
    return bytes;
}

std::vector<unsigned char> withChunkAfterHeader(const std::vector<unsigned char>& png, const char* type,
                                                const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk = bigEndian(static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length field, hence the skipped 4 bytes.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    const std::vector<unsigned char> crcBytes = bigEndian(static_cast<uint32_t>(crc));
    chunk.insert(chunk.end(), crcBytes.begin(), crcBytes.end());
    // Signature (8) and the IHDR chunk (25).
    // Copied into a buffer of its final size: gcc 12 warns falsely on inserts into a reserved one.
    const auto header = png.begin() + 33;
    std::vector<unsigned char> out(png.size() + chunk.size());
    auto at = std::copy(png.begin(), header, out.begin());
    at = std::copy(chunk.begin(), chunk.end(), at);
    std::copy(header, png.end(), at);
    return out;
}

std::size_t chunkOffset(const std::vector<unsigned char>& png, const char* type) {
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
        // The length counts only the data; length field, type and CRC add 12. IHDR at 8 with 13
        // data bytes leads to 8 + 12 + 13 = 33, where withChunkAfterHeader puts its chunk.
        at += 12 + png_get_uint_32(&png[at]);
    }
    return 0;
}

} // namespace pngtest
