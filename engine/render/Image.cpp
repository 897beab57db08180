/*
 * Loads PNG data into RGBA bytes and writes such bytes back out as PNG. File loads run through
 * loadFile, which reads the bytes, applies the enciphered-prefix rule to names ending in .png and
 * passes the result to initWithImageData. Each init empties the old pixels first, so a failed one
 * leaves an image of zero size with the reason in m_loadError.
 */
#include "engine/render/Image.h"

#include "Classes/crypt/ImageFileRule.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PngReader.h"

#include <png.h>

#include <cstring>

namespace engine {

bool Image::initWithImageData(const unsigned char* data, std::size_t size, Format) {
    m_pixels.clear();
    m_width = m_height = 0;
    // Whatever the caller's format, only a PNG signature makes an image.
    PngPixels png;
    if (!readPng(data, size, kMaxSide, png, m_loadError)) return false;
    // Swapping takes over the decoded buffer without copying it.
    m_pixels.swap(png.rgba);
    m_width = png.width;
    m_height = png.height;
    m_hasAlpha = png.hasAlpha;
    m_premultiplied = false;
    return true;
}

// The source must not point into this image's own pixels, because they are cleared before the
// copy. A 2x3 image reads 24 bytes from `rgba`; alpha is assumed present without looking at the
// values.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha) {
    m_pixels.clear();
    m_width = m_height = 0;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        m_loadError = "no pixels, or a side outside 1 to " + std::to_string(kMaxSide);
        return false;
    }
    m_loadError.clear();
    m_pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    m_width = width;
    m_height = height;
    m_hasAlpha = true;
    m_premultiplied = premultipliedAlpha;
    return true;
}

void Image::makeColorTransparent(uint8_t r, uint8_t g, uint8_t b) {
    // Premultiplied colours have been scaled by alpha, so comparing them with a plain colour key
    // would match the wrong pixels.
    if (m_premultiplied) return;
    // Adding 3 to the index, instead of subtracting from the size, avoids unsigned wraparound when
    // the image is empty.
    for (std::size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
        if (m_pixels[i] == r && m_pixels[i + 1] == g && m_pixels[i + 2] == b) {
            m_pixels[i + 3] = 0;
            m_hasAlpha = true;
        }
    }
}

bool Image::initWithImageFile(const std::string& path) {
    return loadFile(FileUtils::getInstance()->fullPathForFilename(path));
}

bool Image::initWithImageFileThreadSafe(const std::string& fullPath) { return loadFile(fullPath); }

bool Image::loadFile(const std::string& fullPath) {
    m_pixels.clear();
    m_width = m_height = 0;
    unsigned long size = 0;
    // Always the plain read: images are never deciphered whole.
    unsigned char* data = FileUtils::getInstance()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data) {
        m_loadError = "the file is missing or cannot be read";
        return false;
    }
    // The name decides only whether the prefix rule runs; a file with another ending goes to the
    // decoder unchanged and still loads if it has a PNG signature.
    const Format format = formatFromFileName(fullPath);
    // A PNG by name may carry an enciphered prefix; a prefix that fails yields no image.
    if (format == kFormatPng && !vorlap::applyImageFileRule(data, size)) {
        m_loadError = "its enciphered head does not decipher, or claims more bytes than the file holds";
        return false;
    }
    const bool decoded = initWithImageData(data, size, format);
    // The pixels sit in their own vector by now, so the file buffer can go whether or not decoding
    // worked.
    delete[] data;
    return decoded;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    if (m_pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    return saveRGBAToPNG(path, m_pixels.data(), m_width, m_height, withAlpha);
}

bool Image::saveRGBAToPNG(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rgb;
    const uint8_t* rows = rgba;
    png_image image;
    // libpng's simplified interface expects a zeroed structure with the version filled in before
    // any call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!withAlpha) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(count * 3);
        // Copies three of each four bytes, so two pixels shrink from 8 bytes to 6. Colours are
        // kept as they are, not blended with the dropped alpha.
        for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        rows = rgb.data();
        image.format = PNG_FORMAT_RGB;
    }
    // A row stride of 0 tells libpng that rows are tightly packed, which holds for both buffers.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rows, 0, nullptr)) {
        log("Image: cannot write %s: %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

Image::Format Image::formatFromFileName(const std::string& path) {
    // Without this check, size() - 4 would wrap around for a short name and substr would throw.
    if (path.size() < 4) return kFormatUnknown;
    std::string ending = path.substr(path.size() - 4);
    // Lowercases ASCII letters only, independent of the locale: "A.PNG" yields ".png".
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".png" ? kFormatPng : kFormatUnknown;
}

} // namespace engine
