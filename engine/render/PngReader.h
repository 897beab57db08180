#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a PNG decodes into: RGBA bytes, 8 bits a channel, top row first.
struct PngPixels {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    // True when the file had an alpha channel or a tRNS chunk.
    bool hasAlpha = false;
};

// Decodes a whole PNG held in memory (signature included) into `out`, with the samples as they
// are stored: gAMA, sRGB, iCCP and cHRM are not applied, 16-bit samples keep their high byte,
// palettes, grey and low bit depths are expanded, tRNS becomes alpha. Before libpng sees the
// data, every chunk's declared length is checked against the bytes that follow it, so that no
// chunk makes libpng allocate more than the file holds. False, `out` left empty and `error`
// saying why (libpng's own words or the check's), for a file that fails, or that is wider or
// higher than `maxSide` pixels.
bool readPng(const unsigned char* data, std::size_t size, int maxSide, PngPixels& out, std::string& error);

} // namespace engine
