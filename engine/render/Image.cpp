#include "engine/render/Image.h"

#include "Classes/crypt/ImageFileRule.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether a PNG holds 16 bits a sample and no gAMA or sRGB chunk before its image data. The
// simplified libpng reader takes such data as linear light and brightens it on the way to 8
// bits; the PNG standard, and other decoders, take it in the same colour space as 8-bit data.
bool isUntagged16Bit(const unsigned char* data, std::size_t size) {
    int bitDepth = 0;
    std::size_t at = 8;
    while (size - at >= 8) {
        const std::size_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13 && size - at - 8 >= 13) bitDepth = data[at + 16];
        if (std::memcmp(type, "gAMA", 4) == 0 || std::memcmp(type, "sRGB", 4) == 0) return false;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        if (length > size - at - 8 || size - at - 8 - length < 4) break; // cut short: libpng will say
        at += 12 + length;
    }
    return bitDepth == 16;
}

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "the image data is cut short");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

void ignoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void leaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes a 16-bit PNG into RGBA at 8 bits a channel by dropping each sample's low byte, with no
// gamma change. libpng leaves by longjmp on errors, so everything that needs a destructor is
// the caller's (`pixels`, `rows`).
bool decodeStripped16(const unsigned char* data, std::size_t size, int maxSide, std::vector<uint8_t>& pixels,
                      std::vector<png_bytep>& rows, int* width, int* height, bool* hasAlpha) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leaveOnError, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(maxSide) || h > static_cast<png_uint_32>(maxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        alpha = true;
    }
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    *hasAlpha = alpha;
    return true;
}
} // namespace

bool Image::initWithImageData(const unsigned char* data, std::size_t size, Format format) {
    m_pixels.clear();
    m_width = m_height = 0;
    if (!data || size < 8) return false;
    if (format == kFormatUnknown && std::memcmp(data, kPngSignature, 8) != 0) return false;
    if (std::memcmp(data, kPngSignature, 8) == 0 && isUntagged16Bit(data, size)) {
        std::vector<uint8_t> pixels;
        std::vector<png_bytep> rows;
        int width = 0, height = 0;
        bool alpha = false;
        if (!decodeStripped16(data, size, kMaxSide, pixels, rows, &width, &height, &alpha)) return false;
        m_pixels.swap(pixels);
        m_width = width;
        m_height = height;
        m_hasAlpha = alpha;
        m_premultiplied = false;
        return true;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide)) {
        png_image_free(&image);
        return false;
    }
    const bool sourceHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    m_pixels.swap(pixels);
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_hasAlpha = sourceHasAlpha;
    m_premultiplied = false;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha) {
    m_pixels.clear();
    m_width = m_height = 0;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    m_pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    m_width = width;
    m_height = height;
    m_hasAlpha = true;
    m_premultiplied = premultipliedAlpha;
    return true;
}

void Image::makeColorTransparent(uint8_t r, uint8_t g, uint8_t b) {
    if (m_premultiplied) return;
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
    if (!data) return false;
    const Format format = formatFromFileName(fullPath);
    // A PNG by name may carry an enciphered prefix; a prefix that fails yields no image.
    if (format == kFormatPng && !vorlap::applyImageFileRule(data, size)) return false;
    const bool decoded = initWithImageData(data, size, format);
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
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!withAlpha) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        rows = rgb.data();
        image.format = PNG_FORMAT_RGB;
    }
    if (!png_image_write_to_file(&image, path.c_str(), 0, rows, 0, nullptr)) {
        log("Image: cannot write %s: %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

Image::Format Image::formatFromFileName(const std::string& path) {
    if (path.size() < 4) return kFormatUnknown;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".png" ? kFormatPng : kFormatUnknown;
}

} // namespace engine
