/*
 * Feeds whole image files to applyImageFileRule and checks its three outcomes: passed through in
 * the same buffer, restored to the original bytes, or refused with a null buffer. The files
 * combine a two-byte length, an enciphered prefix and plain remaining bytes, so restoring one
 * means deciphering the prefix and joining the rest to it.
 */
#include "Classes/crypt/ImageFileRule.h"
#include "Classes/crypt/ResourceKey.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using vorlap_test::Bytes;

// Both pointers are kept for comparison only. The buffer has been freed by the time an Outcome is
// returned, so neither may be dereferenced; the content is in bytes.
struct Outcome {
    bool result;
    unsigned char* data;
    unsigned char* original;
    Bytes bytes;
};

Outcome applyRule(const Bytes& file) {
    auto* data = new unsigned char[file.size() ? file.size() : 1];
    std::memcpy(data, file.data(), file.size());
    unsigned long size = file.size();
    Outcome outcome{false, nullptr, data, {}};
    // The rule takes the pointer and size by reference and may replace the buffer or set the
    // pointer to null. Deleting null afterwards does nothing.
    outcome.result = vorlap::applyImageFileRule(data, size);
    outcome.data = data;
    if (data) outcome.bytes.assign(data, data + size);
    delete[] data;
    return outcome;
}

TEST(ImageFileRule, PlainPngAndShortFilesPassUnchanged) {
    const Bytes png = vorlap_test::pngLikeBytes(3000);
    // Read as a header, 0x01 0x02 would claim 258 bytes of prefix, far more than the file holds.
    // It passes unchanged all the same, unlike the longer file with an excessive header further
    // down.
    const Bytes shortFile = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    for (const Bytes* file : {&png, &shortFile}) {
        const Outcome o = applyRule(*file);
        EXPECT_TRUE(o.result);
        EXPECT_EQ(o.original, o.data) << "the loader's own buffer is kept";
        EXPECT_EQ(*file, o.bytes);
    }
}

TEST(ImageFileRule, EncipheredPrefixComesBackAsTheOriginalBytes) {
    const Bytes png = vorlap_test::pngLikeBytes(5000);
    const Bytes tiny = vorlap_test::pngLikeBytes(67);
    // The enciphered prefix is 8 bytes longer than the plain one, rounded up to a multiple of 8:
    // 992 gives 1000 and 67 gives 80. In the last case nothing follows the prefix.
    struct Case {
        const char* what;
        const Bytes& png;
        std::size_t prefix;
    } cases[] = {
        {"largest prefix (1000 bytes enciphered)", png, 992},
        {"short prefix", png, 40},
        {"whole file in the prefix", tiny, 67},
    };
    for (const auto& c : cases) {
        const Bytes file = vorlap_test::partlyEncipheredPng(c.png, c.prefix, vorlap::resourceKey());
        const Outcome o = applyRule(file);
        EXPECT_TRUE(o.result) << c.what;
        EXPECT_EQ(c.png, o.bytes) << c.what;
    }
}

TEST(ImageFileRule, UpperHeaderBitsAreIgnored) {
    const Bytes png = vorlap_test::pngLikeBytes(2000);
    Bytes file = vorlap_test::partlyEncipheredPng(png, 500, vorlap::resourceKey());
    // The prefix length of 512 makes the first byte 0x02, which turns into 0xFE here. The low ten
    // bits still read 512, so the result must not change.
    file[0] |= 0xFC;
    EXPECT_EQ(png, applyRule(file).bytes);
}

TEST(ImageFileRule, FailedPrefixOrOverlongHeaderYieldsNoImage) {
    const Bytes png = vorlap_test::pngLikeBytes(2000);
    const Bytes foreign = vorlap_test::partlyEncipheredPng(png, 500, "another-key-0000");
    Bytes damaged = vorlap_test::partlyEncipheredPng(png, 500, vorlap::resourceKey());
    // The enciphered prefix covers offsets 2 to 513, so this byte lies inside it.
    damaged[200] ^= 0x10;
    Bytes overlong = vorlap_test::partlyEncipheredPng(vorlap_test::pngLikeBytes(100), 100, vorlap::resourceKey());
    overlong.resize(60); // the header still claims 112 bytes of prefix
    // The two leading zeros declare a prefix of length 0. A complete PNG follows, yet the rule
    // refuses the file instead of skipping the header.
    Bytes zeroPrefix(png.size() + 2, 0);
    std::copy(png.begin(), png.end(), zeroPrefix.begin() + 2);
    struct Case {
        const char* what;
        const Bytes& file;
    } cases[] = {
        {"wrong key", foreign},
        {"damaged prefix", damaged},
        {"header longer than the file", overlong},
        {"empty prefix", zeroPrefix},
    };
    for (const auto& c : cases) {
        const Outcome o = applyRule(c.file);
        EXPECT_FALSE(o.result) << c.what;
        EXPECT_EQ(nullptr, o.data) << c.what;
    }
}

} // namespace
