/*
 * Runs containers built by the fixtures through vorlap::decompress and compares what comes back
 * with the content that went in. The successful cases go through decodeAll, which asks the header
 * for the unpacked size before it sets up the output buffer. The refusals start from one good
 * container and damage one property of it at a time, so a failure points to a single check in the
 * decoder.
 */
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceDecode.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using vorlap_test::Bytes;

// Returns the unpacked bytes, or an empty vector when decompress reports an error, so partly
// written output can't pass for a result. The decoder's code goes to the caller through result.
Bytes decodeAll(const Bytes& container, int* result) {
    uint64_t declared = 0;
    EXPECT_TRUE(vorlap::lzma86UnpackedSize(container.data(), container.size(), &declared));
    // The spare byte keeps the buffer from being empty when the declared size is 0. It isn't
    // offered to the decoder, whose length is the declared size alone.
    Bytes out(declared + 1);
    unsigned long length = declared;
    *result = vorlap::decompress(out.data(), &length, container.data(), container.size());
    out.resize(*result == 0 ? length : 0);
    return out;
}

// Writes the size little-endian into bytes 6 to 13, the last eight of the header. 30001 is 0x7531,
// so byte 6 becomes 0x31, byte 7 becomes 0x75 and the rest become 0.
void setDeclaredSize(Bytes& container, uint64_t size) {
    for (int i = 0; i < 8; ++i) container[6 + i] = static_cast<unsigned char>(size >> (8 * i));
}

TEST(Lzma86, DecodesContainersMadeByLzmaAlone) {
    struct Case {
        const char* what;
        Bytes content;
        bool x86;
    } cases[] = {
        {"script text, no filter", vorlap_test::bytesOf(vorlap_test::scriptText(200000)), false},
        {"script text, x86 filter", vorlap_test::bytesOf(vorlap_test::scriptText(50000)), true},
        {"machine code, x86 filter", vorlap_test::machineCode(120000), true},
        {"one byte", Bytes{'x'}, true},
    };
    for (const auto& c : cases) {
        const Bytes container = c.x86 ? vorlap_test::lzmaAloneX86Container(c.content)
                                      : vorlap_test::lzmaAlonePlainContainer(c.content);
        ASSERT_GE(container.size(), vorlap::kLzma86HeaderSize) << c.what;
        EXPECT_EQ(c.x86 ? 1 : 0, container[0]) << c.what;
        int result = -1;
        EXPECT_EQ(c.content, decodeAll(container, &result)) << c.what;
        EXPECT_EQ(vorlap::kLzma86Ok, result) << c.what;
    }
}

TEST(Lzma86, EmptyContentDecodesToNothing) {
    const Bytes container = vorlap_test::lzmaAloneX86Container(Bytes{});
    // With no bytes to write, a null output pointer and a length of 0 must be accepted.
    unsigned long length = 0;
    EXPECT_EQ(vorlap::kLzma86Ok, vorlap::decompress(nullptr, &length, container.data(), container.size()));
    EXPECT_EQ(0u, length);
}

TEST(Lzma86, RefusesDamagedAndMisfitContainers) {
    const Bytes content = vorlap_test::machineCode(30000);
    const Bytes good = vorlap_test::lzmaAloneX86Container(content);

    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes claimsMore = good;
    setDeclaredSize(claimsMore, content.size() + 1);
    Bytes badFilter = good;
    badFilter[0] = 2;
    Bytes badProperties = good;
    // The byte packs (pb * 5 + lp) * 9 + lc, whose largest valid value is (4 * 5 + 4) * 9 + 8 =
    // 224, so 225 is the first one out of range.
    badProperties[1] = 225; // lc/lp/pb beyond their ranges
    Bytes garbled = good;
    // The range starts past the 14 header bytes, so filter, properties and size stay valid and the
    // fault lies in the stream.
    for (std::size_t i = 20; i < 60; ++i) garbled[i] ^= 0x5A;
    const Bytes shortHeader(good.begin(), good.begin() + 13);

    struct Case {
        const char* what;
        const Bytes& container;
    } cases[] = {
        {"truncated stream", truncated},
        {"declared size beyond the stream", claimsMore},
        {"filter byte 2", badFilter},
        {"properties out of range", badProperties},
        {"garbled stream", garbled},
        {"13 bytes", shortHeader},
    };
    // The extra room holds even the size that claimsMore declares, so no case can fail merely for
    // lack of output space.
    Bytes out(content.size() + 16);
    for (const auto& c : cases) {
        // The length goes in as capacity and comes out as size, so it is set afresh for each case.
        unsigned long length = out.size();
        EXPECT_NE(vorlap::kLzma86Ok, vorlap::decompress(out.data(), &length, c.container.data(), c.container.size()))
            << c.what;
        EXPECT_EQ(out.size(), length) << c.what << ": a failure leaves the length alone";
    }
    // One byte too few for the good container. The next two calls reuse this short length and
    // still expect their own codes, so the header faults must be reported ahead of the lack of
    // room.
    unsigned long small = content.size() - 1;
    EXPECT_EQ(vorlap::kLzma86ErrorOutputEof, vorlap::decompress(out.data(), &small, good.data(), good.size()));
    EXPECT_EQ(vorlap::kLzma86ErrorUnsupported, vorlap::decompress(out.data(), &small, badFilter.data(), badFilter.size()));
    EXPECT_EQ(vorlap::kLzma86ErrorInputEof,
              vorlap::decompress(out.data(), &small, shortHeader.data(), shortHeader.size()));
}

} // namespace
