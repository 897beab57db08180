#pragma once

// PNG files made at test time with libpng's writer, and chunks spliced into them by hand.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

// What a fixture file stores. `rows` holds the samples as the file stores them: packed for bit
// depths below 8, big-endian for 16, row after row without filter bytes.
struct PngRecipe {
    int width = 13;
    int height = 7;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    // tRNS: the palette entries' alpha, or the one transparent grey or RGB colour.
    std::vector<uint8_t> paletteAlpha;
    bool transparentColour = false;
    png_color_16 transparent{};
    std::vector<uint8_t> rows;
};

// Bytes a row of `recipe` takes.
std::size_t rowBytes(const PngRecipe& recipe);
// A recipe of the given format whose rows hold varied samples (every palette index in range); a
// palette of 2^depth entries for palette images.
PngRecipe variedRecipe(int colorType, int bitDepth);
// The PNG file of `recipe`, written by libpng with no colour-space chunk.
std::vector<unsigned char> writePng(const PngRecipe& recipe);
// `png` with a chunk of `type` and `data` (and its CRC) inserted right after IHDR.
std::vector<unsigned char> withChunkAfterHeader(const std::vector<unsigned char>& png, const char* type,
                                                const std::vector<unsigned char>& data);
// The byte offset of the first chunk of `type` in `png` (its length field), or 0.
std::size_t chunkOffset(const std::vector<unsigned char>& png, const char* type);
// A big-endian 32-bit value as four bytes.
std::vector<unsigned char> bigEndian(uint32_t value);

} // namespace pngtest
