/*
 * Runs applyCryptReadSteps on real resources and on damaged or mismatched ones, checking content,
 * size and whether the buffer was replaced. Flag value 2 selects deciphering and 1 selects
 * decompression, with deciphering first when both are set. A step that fails keeps the bytes it
 * was given and does not stop the other one, so plain input comes through unchanged. The
 * containers come from the external lzma_alone program, which keeps the decoder from being tested
 * against its own encoder.
 */
#include "Classes/crypt/CryptRead.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceKey.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vorlap_test::Bytes;

// The buffer must come from new[]: the steps may swap it for another through the reference, and
// the caller frees whichever one it ends up with by delete[].
unsigned char* copyOf(const Bytes& bytes) {
    auto* data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

// Text that compresses, followed by noise that does not, so the resource stays large.
Bytes contentOf(std::size_t textBytes, std::size_t noiseBytes) {
    Bytes content = vorlap_test::bytesOf(vorlap_test::scriptText(textBytes));
    uint32_t state = 12345;
    for (std::size_t i = 0; i < noiseBytes; ++i) {
        // A linear congruential generator with fixed start and 32-bit wraparound. Its low bits
        // repeat after short periods, so the top byte is taken to get noise that really does not
        // compress.
        state = state * 1103515245u + 12345u;
        content.push_back(static_cast<unsigned char>(state >> 24));
    }
    return content;
}

// The content of every kind of buffer the crypt read may meet.
struct Inputs {
    // The order counts here: the container is built from the text, and most other buffers are
    // built from the container. The parameter has been moved from, so the body reads the member
    // text instead.
    explicit Inputs(Bytes content) : text(std::move(content)) {
        container = vorlap_test::lzmaAlonePlainContainer(text);
        resource = vorlap_test::encipher(container, vorlap::resourceKey());
        encipheredText = vorlap_test::encipher(text, vorlap::resourceKey());
        foreignResource = vorlap_test::encipher(container, "another-key-0000");
        // The cut removes the last 100 bytes of the compressed stream before enciphering, so
        // deciphering succeeds and only decompression can notice the loss.
        const Bytes cut(container.begin(), container.end() - 100);
        truncatedResource = vorlap_test::encipher(cut, vorlap::resourceKey());
        truncatedContainer = cut;
        Bytes trailing = container;
        trailing.insert(trailing.end(), 40, 0xEE);
        resourceWithTrailingBytes = vorlap_test::encipher(trailing, vorlap::resourceKey());
        damagedResource = resource;
        // A single flipped bit in the middle of the enciphered bytes is enough to make the
        // decipher step fail.
        damagedResource[resource.size() / 2] ^= 0x04;
    }
    Bytes text, container, resource, encipheredText, foreignResource, truncatedResource, truncatedContainer,
        resourceWithTrailingBytes, damagedResource;
};

// A small resource, and a large one whose text is partly noise that does not compress.
class CryptReadSteps : public ::testing::TestWithParam<std::pair<std::size_t, std::size_t>> {};

TEST_P(CryptReadSteps, EachFlagRunsItsStepsAndEachSuccessEndsInOneNul) {
    const Inputs in(contentOf(GetParam().first, GetParam().second));
    // The cases refer to the buffers in `in` instead of copying them, so `in` has to outlive the
    // table.
    struct Case {
        const char* what;
        const Bytes& input;
        int flags;
        const Bytes& expected;
        bool replaced; // a step succeeded, so a new buffer with a NUL after the content
    } cases[] = {
        {"flags 0 keep an enciphered file", in.resource, 0, in.resource, false},
        {"flags 2 decipher", in.encipheredText, 2, in.text, true},
        {"flags 1 decompress", in.container, 1, in.text, true},
        {"flags 3 decipher then decompress", in.resource, 3, in.text, true},
        {"flags 2 stop after deciphering", in.resource, 2, in.container, true},
        {"flags 3 on enciphered text: the decompress step fails", in.encipheredText, 3, in.text, true},
        {"flags 3 on a plain container: the decipher step fails", in.container, 3, in.text, true},
        {"flags 3 on plain text: both fail", in.text, 3, in.text, false},
        {"flags 3 with the wrong key", in.foreignResource, 3, in.foreignResource, false},
        {"flags 3 on a damaged resource", in.damagedResource, 3, in.damagedResource, false},
        {"flags 3 on a truncated container: deciphered only", in.truncatedResource, 3, in.truncatedContainer, true},
        {"flags 3 ignore bytes after the stream", in.resourceWithTrailingBytes, 3, in.text, true},
        {"flags 1 on an enciphered file", in.resource, 1, in.resource, false},
        {"other bits are ignored", in.resource, 4 | 8 | 64, in.resource, false},
        {"other bits beside 3", in.resource, 3 | 16, in.text, true},
    };
    for (const auto& c : cases) {
        unsigned char* original = copyOf(c.input);
        unsigned char* data = original;
        unsigned long size = c.input.size();
        vorlap::applyCryptReadSteps(data, size, c.flags);
        ASSERT_NE(nullptr, data) << c.what;
        EXPECT_EQ(c.expected, Bytes(data, data + size)) << c.what;
        // A changed address means that at least one step succeeded. With a truncated container and
        // flags 3 the buffer is still replaced, because deciphering worked even though
        // decompression did not.
        EXPECT_EQ(c.replaced, data != original) << c.what;
        if (c.replaced) {
            // The NUL is not counted in size. Reading data[size] is valid only for a replaced
            // buffer, as the copy made above ends exactly at its content.
            EXPECT_EQ(0, data[size]) << c.what;
        }
        delete[] data;
    }
}

INSTANTIATE_TEST_SUITE_P(ResourceSizes, CryptReadSteps,
                         ::testing::Values(std::make_pair(std::size_t(20000), std::size_t(0)),
                                           std::make_pair(std::size_t(300000), std::size_t(150000))),
                         [](const auto& info) {
                             return "Text" + std::to_string(info.param.first) + "Noise" + std::to_string(info.param.second);
                         });

TEST(CryptReadStepLimits, OversizedDeclarationIsRefusedBeforeAllocating) {
    const Inputs in(contentOf(1000, 0));
    Bytes container = in.container;
    const uint64_t huge = uint64_t(1) << 40; // would abort under the sanitizer's allocator
    // The declared unpacked size is a 64-bit little-endian number at offset 6, after the filter
    // byte and five property bytes. Overwriting it changes the claim without touching the
    // compressed stream.
    for (int i = 0; i < 8; ++i) container[6 + i] = static_cast<unsigned char>(huge >> (8 * i));
    Bytes justOver = in.container;
    // One byte above the limit checks the boundary itself, while the 2^40 case checks a size far
    // beyond it.
    const uint64_t over = vorlap::kLzma86MaxUnpackedSize + 1;
    for (int i = 0; i < 8; ++i) justOver[6 + i] = static_cast<unsigned char>(over >> (8 * i));
    for (const Bytes* input : {&container, &justOver}) {
        unsigned char* original = copyOf(*input);
        unsigned char* data = original;
        unsigned long size = input->size();
        vorlap::applyCryptReadSteps(data, size, 1);
        // Refusal looks like any other failed step: same buffer, same size.
        EXPECT_EQ(original, data);
        EXPECT_EQ(input->size(), size);
        delete[] data;
    }
}

TEST(CryptReadStepLimits, NullBufferStaysNull) {
    unsigned char* none = nullptr;
    unsigned long zero = 0;
    vorlap::applyCryptReadSteps(none, zero, 3);
    EXPECT_EQ(nullptr, none);
}

} // namespace
