#include "engine/render/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// A chunk type for a message: its four letters, "?" for a byte that is no letter.
std::string chunkName(const unsigned char* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = type[i];
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
    }
    return name;
}

// Walks the chunks from the signature to IEND over the bytes in memory. libpng allocates and
// clears a chunk's declared length before it reads the chunk, so a 51-byte file whose text chunk
// claims 2 GiB would cost 2 GiB; libpng's own chunk limit only warns there. Such a chunk is
// refused here. An image header whose sides libpng would refuse anyway is named with its sizes.
// Empty when libpng may go on; a file that simply stops after a whole chunk is left to libpng.
std::string checkChunks(const unsigned char* data, std::size_t size, int maxSide) {
    char message[200];
    std::size_t at = 8;
    while (size - at >= 8) {
        const uint32_t length = png_get_uint_32(data + at);
        const unsigned char* type = data + at + 4;
        const std::size_t left = size - at - 8; // data and CRC of this chunk, and what follows
        if (length > left || left - length < 4) {
            std::snprintf(message, sizeof message,
                          "cut short: the %s chunk at byte %zu declares %lu bytes of data, and %zu bytes follow its head",
                          chunkName(type).c_str(), at, static_cast<unsigned long>(length), left);
            return message;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 8) {
            const uint32_t width = png_get_uint_32(data + at + 8), height = png_get_uint_32(data + at + 12);
            if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSide) ||
                height > static_cast<uint32_t>(maxSide)) {
                std::snprintf(message, sizeof message, "%s: %lu x %lu pixels, where 1 to %d a side are read",
                              width == 0 || height == 0 ? "no pixels" : "too large", static_cast<unsigned long>(width),
                              static_cast<unsigned long>(height), maxSide);
                return message;
            }
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + std::size_t(length);
    }
    return std::string();
}

// What libpng's callbacks share: the bytes it reads and the words of the error that ended it.
struct ReadState {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
    char error[200];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (count > state->size - state->at) png_error(png, "cut short: the file ends inside a chunk");
    std::memcpy(out, state->data + state->at, count);
    state->at += count;
}

void ignoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void leaveOnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message && *message ? message : "libpng gave no reason");
    png_longjmp(png, 1);
}

// The classic reader without png_set_gamma, which hands over the stored samples: the simplified
// reader would apply gAMA (a file at gamma 1.0 comes out up to 72 levels brighter). libpng
// leaves by longjmp on errors, so everything that needs a destructor is the caller's (`pixels`,
// `rows`).
bool decode(ReadState& state, int maxSide, std::vector<uint8_t>& pixels, std::vector<png_bytep>& rows,
            PngPixels& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, leaveOnError, ignoreWarning);
    if (!png) {
        std::snprintf(state.error, sizeof state.error, "libpng could not start a reader");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(state.error, sizeof state.error, "libpng could not start a reader");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The engine's largest texture bounds both the sides and any one chunk libpng keeps.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(maxSide) * static_cast<png_alloc_size_t>(maxSide) * 4);
    png_set_read_fn(png, &state, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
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
        std::snprintf(state.error, sizeof state.error, "the rows do not come out as RGBA");
        return false;
    }
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
    // The chunks after the image data hold nothing that is shown, and are not read.
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = alpha;
    return true;
}

} // namespace

bool readPng(const unsigned char* data, std::size_t size, int maxSide, PngPixels& out, std::string& error) {
    out = PngPixels();
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        error = "not a PNG file: it does not start with the PNG signature";
        return false;
    }
    const std::string refused = checkChunks(data, size, maxSide);
    if (!refused.empty()) {
        error = refused;
        return false;
    }
    ReadState state{data, size, 0, {}};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    if (!decode(state, maxSide, pixels, rows, out)) {
        out = PngPixels();
        error = state.error;
        return false;
    }
    out.rgba.swap(pixels);
    error.clear();
    return true;
}

} // namespace engine
