// PNG decoding hands over the samples a file stores, whatever colour-space chunks it carries,
// and decodes untagged files exactly as libpng's simplified reader does.
#include "PngFixtures.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using namespace pngtest;

namespace {

// The RGBA bytes of `recipe`'s stored samples, 8 bits a channel: 16-bit samples keep their high
// byte, grey is copied to red, green and blue, palette indices are looked up.
std::vector<uint8_t> storedRgba(const PngRecipe& recipe) {
    std::vector<uint8_t> out;
    // This is 1 for 8-bit samples and 2 for 16-bit ones. A recipe below 8 bits would make it 0 and
    // every sample would read the row's first byte, so packed depths must not be passed in here.
    const int bytesPerSample = recipe.bitDepth / 8;
    for (int y = 0; y < recipe.height; ++y) {
        const uint8_t* row = recipe.rows.data() + rowBytes(recipe) * y;
        for (int x = 0; x < recipe.width; ++x) {
            // PNG stores 16-bit samples with the high byte first, so the byte at the computed
            // offset is the one to keep. For the blue sample (index 2) of pixel 1 in 16-bit RGBA
            // the offset is (1 * 4 + 2) * 2 = 12.
            auto sample = [&](int index, int count) { return row[(x * count + index) * bytesPerSample]; };
            switch (recipe.colorType) {
            case PNG_COLOR_TYPE_GRAY: out.insert(out.end(), {sample(0, 1), sample(0, 1), sample(0, 1), 255}); break;
            case PNG_COLOR_TYPE_RGB: out.insert(out.end(), {sample(0, 3), sample(1, 3), sample(2, 3), 255}); break;
            case PNG_COLOR_TYPE_RGB_ALPHA:
                out.insert(out.end(), {sample(0, 4), sample(1, 4), sample(2, 4), sample(3, 4)});
                break;
            default: {
                // One byte is read per pixel, which holds for 8-bit palettes; smaller depths pack
                // several indices into a byte.
                const uint8_t index = row[x];
                const png_color& colour = recipe.palette[index];
                // A tRNS chunk may be shorter than the palette, and entries past its end are
                // opaque. With alphas {0, 64, 128, 200}, index 3 gives 200 and index 4 gives 255.
                out.insert(out.end(), {colour.red, colour.green, colour.blue,
                                       index < recipe.paletteAlpha.size() ? recipe.paletteAlpha[index] : uint8_t(255)});
            }
            }
        }
    }
    return out;
}

// Failures are recorded with EXPECT rather than ASSERT, because a function that returns a value
// cannot use ASSERT. The caller therefore carries on with whatever pixels the image holds, and its
// own comparison fails as well.
std::vector<uint8_t> decode(const std::vector<unsigned char>& png, bool* hasAlpha = nullptr) {
    Image image;
    EXPECT_TRUE(image.initWithImageData(png.data(), png.size())) << image.getLoadError();
    EXPECT_EQ(image.getLoadError(), "");
    if (hasAlpha) *hasAlpha = image.hasAlpha();
    return image.getData();
}

// RGBA bytes as libpng's simplified reader gives them; `hasAlpha` from its format flags.
std::vector<uint8_t> simplifiedDecode(const std::vector<unsigned char>& png, bool* hasAlpha) {
    png_image image;
    // libpng requires the structure to be zeroed, with the version set, before the first read
    // call; leftover stack bytes in its opaque pointer would make that call fail.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // An empty result stands for failure, and `hasAlpha` then keeps the value the caller gave it.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    *hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Reading the header filled in the file's own format, so the alpha flag has to be taken before
    // this line replaces it with the wanted output format. The buffer size below is computed from
    // the new format, at four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // No background is needed because alpha is kept, a row stride of 0 means tightly packed rows,
    // and the last null is the colour map, which RGBA output does not use.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

TEST(ImageDecodeTest, ColourSpaceChunksLeaveTheStoredSamples) {
    PngRecipe palette = variedRecipe(PNG_COLOR_TYPE_PALETTE, 8);
    // The four alphas belong to palette entries 0 to 3, so both the looked-up and the default
    // alpha can occur in the expected bytes.
    palette.paletteAlpha = {0, 64, 128, 200};
    const struct {
        const char* name;
        PngRecipe recipe;
    } formats[] = {
        {"grey", variedRecipe(PNG_COLOR_TYPE_GRAY, 8)},
        {"RGB", variedRecipe(PNG_COLOR_TYPE_RGB, 8)},
        {"RGBA", variedRecipe(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
        {"palette with tRNS", palette},
        {"16-bit grey", variedRecipe(PNG_COLOR_TYPE_GRAY, 16)},
        {"16-bit RGBA", variedRecipe(PNG_COLOR_TYPE_RGB_ALPHA, 16)},
    };
    // sRGB's white point and primaries, in units of 1/100000.
    std::vector<unsigned char> chrm;
    // A cHRM chunk holds white, red, green and blue in that order, x before y, as four-byte
    // big-endian integers: 8 values make 32 bytes. White's x of 0.3127 is written as 31270.
    for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) {
        const std::vector<unsigned char> bytes = bigEndian(v);
        chrm.insert(chrm.end(), bytes.begin(), bytes.end());
    }
    // gAMA stores the exponent times 100000, so 1/1.8 = 0.55556 becomes 55556 and 1/2.2 becomes
    // 45455. The single sRGB byte is the rendering intent.
    const struct {
        const char* name;
        const char* type;
        std::vector<unsigned char> data;
    } chunks[] = {
        {"gAMA 1.0", "gAMA", bigEndian(100000)},
        {"gAMA 1/1.8", "gAMA", bigEndian(55556)},
        {"gAMA 1/2.2", "gAMA", bigEndian(45455)},
        {"sRGB", "sRGB", {0}},
        {"cHRM", "cHRM", chrm},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const std::vector<unsigned char> untagged = writePng(format.recipe);
        ASSERT_FALSE(untagged.empty());
        const std::vector<uint8_t> stored = storedRgba(format.recipe);
        // The untagged file is checked first, so that a mismatch further down can be put down to
        // the added chunk and not to the pixel format.
        EXPECT_EQ(decode(untagged), stored);
        for (const auto& chunk : chunks) {
            SCOPED_TRACE(chunk.name);
            // Colour-space chunks have to come before the palette and the image data, which is why
            // the chunk goes directly behind the header.
            const std::vector<unsigned char> tagged = withChunkAfterHeader(untagged, chunk.type, chunk.data);
            // If the chunk were absent, the comparison below would merely repeat the untagged one
            // and pass without testing anything.
            ASSERT_NE(chunkOffset(tagged, chunk.type), 0u);
            EXPECT_EQ(decode(tagged), stored);
        }
    }
}

TEST(ImageDecodeTest, UntaggedImagesDecodeAsLibpngsSimplifiedReaderGivesThem) {
    // The recipe is taken by value, so each change is made to a private copy. Returning it lets an
    // altered recipe be written as one expression inside the table.
    auto with = [](PngRecipe recipe, auto change) {
        change(recipe);
        return recipe;
    };
    const struct {
        const char* name;
        PngRecipe recipe;
    } cases[] = {
        {"palette, 1 bit", variedRecipe(PNG_COLOR_TYPE_PALETTE, 1)},
        {"palette, 2 bits, tRNS", with(variedRecipe(PNG_COLOR_TYPE_PALETTE, 2), [](PngRecipe& s) { s.paletteAlpha = {0, 90}; })},
        {"palette, 4 bits", variedRecipe(PNG_COLOR_TYPE_PALETTE, 4)},
        {"palette, 8 bits, tRNS", with(variedRecipe(PNG_COLOR_TYPE_PALETTE, 8), [](PngRecipe& s) { s.paletteAlpha = {10, 0, 255, 77}; })},
        {"grey, 1 bit", variedRecipe(PNG_COLOR_TYPE_GRAY, 1)},
        {"grey, 2 bits, tRNS", with(variedRecipe(PNG_COLOR_TYPE_GRAY, 2), [](PngRecipe& s) {
             s.transparentColour = true;
             // The transparent grey is given in the file's own sample units, so at 2 bits it lies
             // between 0 and 3.
             s.transparent.gray = 2;
         })},
        {"grey, 4 bits", variedRecipe(PNG_COLOR_TYPE_GRAY, 4)},
        {"grey, 8 bits, tRNS", with(variedRecipe(PNG_COLOR_TYPE_GRAY, 8), [](PngRecipe& s) {
             s.transparentColour = true;
             // Using the first stored sample as the transparent grey guarantees that at least the
             // first pixel matches it.
             s.transparent.gray = s.rows[0];
         })},
        {"grey and alpha", variedRecipe(PNG_COLOR_TYPE_GRAY_ALPHA, 8)},
        {"RGB", variedRecipe(PNG_COLOR_TYPE_RGB, 8)},
        {"RGB, tRNS", with(variedRecipe(PNG_COLOR_TYPE_RGB, 8), [](PngRecipe& s) {
             s.transparentColour = true;
             // The first three bytes are the first pixel's red, green and blue. A pixel turns
             // transparent when all three match, so that pixel is sure to.
             s.transparent.red = s.rows[0], s.transparent.green = s.rows[1], s.transparent.blue = s.rows[2];
         })},
        {"RGBA", variedRecipe(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
        {"RGBA, interlaced", with(variedRecipe(PNG_COLOR_TYPE_RGB_ALPHA, 8), [](PngRecipe& s) { s.interlaced = true; })},
        {"palette, 4 bits, interlaced", with(variedRecipe(PNG_COLOR_TYPE_PALETTE, 4), [](PngRecipe& s) { s.interlaced = true; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> png = writePng(c.recipe);
        ASSERT_FALSE(png.empty());
        bool alpha = false, referenceAlpha = false;
        const std::vector<uint8_t> reference = simplifiedDecode(png, &referenceAlpha);
        // The reference reader reports failure as an empty vector. Stopping here keeps two empty
        // results from counting as agreement.
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(c.recipe.width) * c.recipe.height * 4);
        EXPECT_EQ(decode(png, &alpha), reference);
        // The reference flag is set for an alpha channel and also for a tRNS chunk, so a palette,
        // grey or RGB file with tRNS must report alpha too.
        EXPECT_EQ(alpha, referenceAlpha);
    }
}

} // namespace
