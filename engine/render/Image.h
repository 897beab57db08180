#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded image: RGBA bytes, 8 bits a channel, top row first. PNG is the file format; libpng
// decodes and encodes it.
class Image : public Ref {
public:
    enum Format { kFormatPng, kFormatUnknown };

    Image() = default;

    // Decodes a PNG held in memory into its stored samples: gAMA, sRGB, iCCP and cHRM are not
    // applied, and 16-bit samples become their high byte. Either format needs the PNG signature.
    // False (an empty image, getLoadError saying why) for anything that is not a PNG libpng can
    // read, that has a chunk longer than the data, or that is larger than kMaxSide.
    bool initWithImageData(const unsigned char* data, std::size_t size, Format format = kFormatUnknown);
    // Takes a copy of RGBA pixels, top row first.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    // Render thread: resolves `path` through the file utilities, reads it plain and decodes it;
    // a file whose name says PNG goes through the partly enciphered image rule first.
    bool initWithImageFile(const std::string& path);
    // The loading thread's form: `fullPath` is already resolved; touches no shared engine state.
    bool initWithImageFileThreadSafe(const std::string& fullPath);

    // RGBA bytes, top row first; empty before a successful init.
    const std::vector<uint8_t>& getData() const { return m_pixels; }
    // Width in pixels.
    int getWidth() const { return m_width; }
    // Height in pixels.
    int getHeight() const { return m_height; }
    // True when the source had an alpha channel or transparency.
    bool hasAlpha() const { return m_hasAlpha; }
    // True when the colour channels are already multiplied by alpha.
    bool isPremultipliedAlpha() const { return m_premultiplied; }
    // Why the last init failed (libpng's words or the loader's); empty after one that succeeded.
    const std::string& getLoadError() const { return m_loadError; }

    // Makes every pixel of colour (r, g, b) fully transparent, whatever its alpha (a colour
    // key). An image with premultiplied alpha is left as it is.
    void makeColorTransparent(uint8_t r, uint8_t g, uint8_t b);

    // Writes the image as PNG (RGB when `withAlpha` is false). False with a log line on failure.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    static bool saveRGBAToPNG(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha);

    // The format a file name announces: PNG for a ".png" ending in any case.
    static Format formatFromFileName(const std::string& path);
    // Largest width or height accepted, in pixels.
    static constexpr int kMaxSide = 8192;

private:
    bool loadFile(const std::string& fullPath);

    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    bool m_premultiplied = false;
    std::string m_loadError;
};

} // namespace engine
