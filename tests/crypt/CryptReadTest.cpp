#include "Classes/crypt/CryptRead.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceKey.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vorlap_test::Bytes;

unsigned char* copyOf(const Bytes& bytes) {
    auto* data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

// The content of every kind of buffer the crypt read may meet.
struct Inputs {
    Bytes text = vorlap_test::bytesOf(vorlap_test::scriptText(20000));
    Bytes container = vorlap_test::lzmaAlonePlainContainer(text);
    Bytes resource = vorlap_test::encipher(container, vorlap::resourceKey());
    Bytes encipheredText = vorlap_test::encipher(text, vorlap::resourceKey());
    Bytes foreignResource = vorlap_test::encipher(container, "another-key-0000");
};

TEST(CryptReadSteps, EachFlagRunsItsStepsAndEachSuccessEndsInOneNul) {
    const Inputs in;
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
        EXPECT_EQ(c.replaced, data != original) << c.what;
        if (c.replaced) {
            EXPECT_EQ(0, data[size]) << c.what;
        }
        delete[] data;
    }
}

TEST(CryptReadSteps, OversizedDeclarationIsRefusedBeforeAllocating) {
    const Inputs in;
    Bytes container = in.container;
    const uint64_t huge = uint64_t(1) << 40; // would abort under the sanitizer's allocator
    for (int i = 0; i < 8; ++i) container[6 + i] = static_cast<unsigned char>(huge >> (8 * i));
    Bytes justOver = in.container;
    const uint64_t over = vorlap::kLzma86MaxUnpackedSize + 1;
    for (int i = 0; i < 8; ++i) justOver[6 + i] = static_cast<unsigned char>(over >> (8 * i));
    for (const Bytes* input : {&container, &justOver}) {
        unsigned char* original = copyOf(*input);
        unsigned char* data = original;
        unsigned long size = input->size();
        vorlap::applyCryptReadSteps(data, size, 1);
        EXPECT_EQ(original, data);
        EXPECT_EQ(input->size(), size);
        delete[] data;
    }
}

TEST(CryptReadSteps, TruncatedContainerLeavesTheBufferAsItWas) {
    const Inputs in;
    const Bytes cut(in.container.begin(), in.container.end() - 100);
    const Bytes resource = vorlap_test::encipher(cut, vorlap::resourceKey());
    unsigned char* data = copyOf(resource);
    unsigned long size = resource.size();
    vorlap::applyCryptReadSteps(data, size, 3);
    EXPECT_EQ(cut, Bytes(data, data + size)) << "deciphered, then the decompress step failed";
    EXPECT_EQ(0, data[size]);
    delete[] data;

    unsigned char* none = nullptr;
    unsigned long zero = 0;
    vorlap::applyCryptReadSteps(none, zero, 3);
    EXPECT_EQ(nullptr, none);
}

} // namespace
