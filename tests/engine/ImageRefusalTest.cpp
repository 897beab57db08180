// A PNG that cannot be decoded is refused with the reason, and a chunk that claims more bytes
// than the file holds is refused before libpng allocates its length.
#include "PngFixtures.h"

#include "engine/render/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace engine;
using namespace pngtest;
using ::testing::HasSubstr;

namespace {

// A valid 9 × 27 RGBA header, then a text chunk whose length field says 2,140,930,058 bytes,
// and 10 bytes of it: the whole file is 51 bytes.
std::vector<unsigned char> shortFileWithAHugeChunk(const char* type) {
    std::vector<unsigned char> file = {0x89, 'P',  'N',  'G',  0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 'I',
                                       'H',  'D',  'R',  0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x1b, 0x08, 0x06,
                                       0x00, 0x00, 0x00, 0xae, 0x8f, 0xa5, 0x80, 0x7f, 0x9c, 0x00, 0x0a};
    file.reserve(51);
    file.insert(file.end(), type, type + 4);
    for (char c : std::string("Comment\0hi", 10)) file.push_back(static_cast<unsigned char>(c));
    return file;
}

std::string refusalOf(const std::vector<unsigned char>& bytes) {
    Image image;
    EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_TRUE(image.getData().empty());
    return image.getLoadError();
}

TEST(ImageRefusalTest, EachRefusalSaysWhy) {
    const std::vector<unsigned char> good = writePng(variedRecipe(PNG_COLOR_TYPE_RGB, 8));
    ASSERT_FALSE(good.empty());
    const std::size_t idat = chunkOffset(good, "IDAT");
    ASSERT_NE(idat, 0u);
    auto changed = [&](const std::function<void(std::vector<unsigned char>&)>& change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG file"},
        {"bad CRC in the header", changed([](auto& b) { b[29] ^= 0xFF; }), "IHDR: CRC error"},
        {"bad CRC in the image data",
         changed([&](auto& b) { b[idat + 8 + (b[idat + 3] | b[idat + 2] << 8)] ^= 0xFF; }), "IDAT: CRC error"},
        {"truncated inside the image data", changed([&](auto& b) { b.resize(idat + 20); }),
         "cut short: the IDAT chunk at byte 33 declares"},
        {"truncated inside the header", changed([](auto& b) { b.resize(20); }), "cut short: the IHDR chunk at byte 8"},
        {"too wide", changed([](auto& b) { b[16] = 0, b[17] = 0, b[18] = 0x23, b[19] = 0x28; }),
         "too large: 9000 x 7 pixels, where 1 to 8192 a side are read"},
        {"no pixels", changed([](auto& b) { b[16] = b[17] = b[18] = b[19] = 0; }), "no pixels: 0 x 7 pixels"},
        {"bit depth libpng does not know", changed([](auto& b) { b[24] = 3; }), "IHDR"},
        {"text chunk far longer than the file", shortFileWithAHugeChunk("tEXt"),
         "cut short: the tEXt chunk at byte 33 declares 2140930058 bytes of data, and 10 bytes follow its head"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(refusalOf(c.bytes), HasSubstr(c.reason));
    }
}

// The growth of this process's peak resident size while `run` runs, in KiB.
long peakGrowthKiB(const std::function<void()>& run) {
    struct rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    run();
    getrusage(RUSAGE_SELF, &after);
    return after.ru_maxrss - before.ru_maxrss;
}

TEST(ImageRefusalTest, AChunkLongerThanTheFileCostsNoMemory) {
    // Each decode runs in a child process of its own, so that its peak is its own.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "teSt"}) {
        SCOPED_TRACE(type);
        const std::vector<unsigned char> file = shortFileWithAHugeChunk(type);
        ASSERT_EQ(file.size(), 51u);
        EXPECT_EXIT(
            {
                const long grown = peakGrowthKiB([&] {
                    Image image;
                    image.initWithImageData(file.data(), file.size());
                });
                std::fprintf(stderr, "the peak grew by %ld KiB\n", grown);
                std::exit(grown < 16 * 1024 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "the peak grew by");
    }
}

} // namespace
