/*
 * Tests the cipher from the bottom up: the block function against a known vector, then the chained
 * buffer format built on it, then the resource decode that supplies its own key. The format is
 * checked twice, once by undoing the chaining by hand and once through CXTEA::Decrypt, so an error
 * shared by Encrypt and Decrypt would still show. Failures are reported as length 0 by CXTEA but
 * as return value 1 by the resource decode.
 */
#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceDecode.h"
#include "Classes/crypt/ResourceKey.h"
#include "Classes/crypt/Xtea.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vorlap::CXTEA;
using vorlap_test::Bytes;

const char* const kKey = "0123456789abcdef";

// The factor 37 is odd, so the low byte runs through all 256 values before it repeats, and a
// misplaced block or byte shows up in a comparison.
Bytes patterned(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
    return b;
}

TEST(Xtea, MatchesTheReferenceVectorWithLittleEndianWords) {
    // Key words 00010203 04050607 08090a0b 0c0d0e0f, block words 41424344 45464748 enciphered
    // with 32 rounds give 497df3d0 72612cb5; here each word is stored least significant byte first.
    const uint32_t key[4] = {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F};
    const unsigned char in[8] = {0x44, 0x43, 0x42, 0x41, 0x48, 0x47, 0x46, 0x45};
    const unsigned char expected[8] = {0xD0, 0xF3, 0x7D, 0x49, 0xB5, 0x2C, 0x61, 0x72};
    unsigned char out[8];
    vorlap::xtea(in, out, key, 32);
    EXPECT_EQ(0, std::memcmp(out, expected, 8));
    EXPECT_EQ(0x44, in[0]) << "the input block is left alone";

    unsigned char back[8];
    // The sign of the round count selects the direction: 32 enciphers and -32 undoes it with the
    // same key words.
    vorlap::xtea(out, back, key, -32);
    EXPECT_EQ(0, std::memcmp(back, in, 8));
    vorlap::xtea(in, back, key, 0);
    EXPECT_EQ(0, std::memcmp(back, in, 8)) << "zero rounds copy the block";
}

TEST(Xtea, KeyTextIsReadAsFourLittleEndianWords) {
    uint32_t words[4];
    vorlap::xteaKeyWords("ABCDEFGHIJKLMNOP", words);
    // 'A' is 0x41 and lands in the lowest byte, so "ABCD" becomes 0x44434241.
    EXPECT_EQ(0x44434241u, words[0]);
    EXPECT_EQ(0x504F4E4Du, words[3]);
}

// The enciphered length is 1 header byte, the pad, the plaintext and 7 zeros, with the pad (0 to
// 7) chosen to reach a multiple of 8. For 9 bytes of plaintext, 1 + 9 + 7 is 17, so the pad is 7
// and the total 24.
struct LengthCase {
    uint32_t plain;
    uint32_t enciphered;
    unsigned pad;
};

class CXTEALength : public ::testing::TestWithParam<LengthCase> {};

// Undoes the chaining block by block with the block function alone, so the layout is checked
// independently of CXTEA::Decrypt: header with the pad, pad bytes, plaintext, seven zeros.
TEST_P(CXTEALength, EncipheredBufferHasTheDocumentedLayout) {
    const LengthCase c = GetParam();
    const Bytes plain = patterned(c.plain);
    const Bytes cipher = vorlap_test::encipher(plain, kKey);
    ASSERT_EQ(c.enciphered, cipher.size());

    uint32_t key[4];
    vorlap::xteaKeyWords(kKey, key);
    Bytes stream(cipher.size());
    // The first block has no predecessor, so it is deciphered without any mixing.
    vorlap::xtea(cipher.data(), stream.data(), key, -32);
    // Each later block depends on both neighbours before it: the previous plaintext block is
    // removed before deciphering, the previous cipher block after it. The order matters, because
    // stream[i - 8 + j] must already be finished plaintext when the next block reads it.
    for (std::size_t i = 8; i < cipher.size(); i += 8) {
        unsigned char mixed[8];
        for (int j = 0; j < 8; ++j) mixed[j] = cipher[i + j] ^ stream[i - 8 + j];
        vorlap::xtea(mixed, &stream[i], key, -32);
        for (int j = 0; j < 8; ++j) stream[i + j] ^= cipher[i - 8 + j];
    }
    // The pad length sits in the low three bits of the first byte. The other five bits are masked
    // off and not checked, and the plaintext starts right after the pad, at 1 + pad.
    EXPECT_EQ(c.pad, stream[0] & 7u);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), stream.begin() + 1 + c.pad));
    EXPECT_EQ(Bytes(7, 0), Bytes(stream.end() - 7, stream.end()));

    // The capacity comes from the enciphered length alone, since a reader does not know the
    // plaintext length until Decrypt returns it.
    Bytes back(CXTEA::GetSafeDecryptOutBufferLength(c.enciphered));
    ASSERT_EQ(c.plain, CXTEA::Decrypt(cipher.data(), c.enciphered, back.data(), back.size(), kKey));
    back.resize(c.plain);
    EXPECT_EQ(plain, back);
}

INSTANTIATE_TEST_SUITE_P(PlainLengths, CXTEALength,
                         ::testing::Values(LengthCase{1, 16, 7}, LengthCase{7, 16, 1}, LengthCase{8, 16, 0},
                                           LengthCase{9, 24, 7}, LengthCase{16, 24, 0}, LengthCase{17, 32, 7},
                                           LengthCase{1000, 1008, 0}, LengthCase{4093, 4104, 3}),
                         [](const auto& info) {
                             return "Plain" + std::to_string(info.param.plain) + "Enciphered" +
                                    std::to_string(info.param.enciphered) + "Pad" + std::to_string(info.param.pad);
                         });

TEST(CXTEA, EncryptClearsTheWholeOutputAndRefusesBadArguments) {
    const Bytes plain = patterned(9);
    // Filling with 0xAA first makes the zeros after byte 24 proof that Encrypt wrote them.
    Bytes out(40, 0xAA);
    ASSERT_EQ(24u, CXTEA::Encrypt(plain.data(), 9, out.data(), 40, kKey));
    EXPECT_EQ(Bytes(16, 0), Bytes(out.begin() + 24, out.end()));

    EXPECT_EQ(0u, CXTEA::Encrypt(nullptr, 9, out.data(), 40, kKey));
    EXPECT_EQ(0u, CXTEA::Encrypt(plain.data(), 0, out.data(), 40, kKey));
    EXPECT_EQ(0u, CXTEA::Encrypt(plain.data(), 9, nullptr, 40, kKey));
    // 9 bytes of plaintext need 24 bytes of output, so a capacity of 23 is refused.
    EXPECT_EQ(0u, CXTEA::Encrypt(plain.data(), 9, out.data(), 23, kKey));
    EXPECT_EQ(24u, CXTEA::Encrypt(plain.data(), 9, out.data(), CXTEA::GetSafeEncryptOutBufferLength(9), kKey));
}

TEST(CXTEA, DecryptFailsOnEveryDamagedOrMisfitInput) {
    const Bytes plain = patterned(21);
    const Bytes cipher = vorlap_test::encipher(plain, kKey);
    ASSERT_EQ(32u, cipher.size());
    Bytes out(64);

    // 21 bytes of plaintext take a pad of 3 and fill 32 bytes, so index 31 lies in the last block
    // and index 3 in the first. One flipped bit in either place has to make the whole decryption
    // fail.
    Bytes damagedTail = cipher;
    damagedTail[31] ^= 0x01;
    Bytes damagedHead = cipher;
    damagedHead[3] ^= 0x40;
    struct Case {
        const char* what;
        const Bytes input;
        uint32_t length;
        const char* key;
        uint32_t capacity;
    } cases[] = {
        {"right input", cipher, 32, kKey, 64},
        {"wrong key", cipher, 32, "0123456789abcdeg", 64},
        {"damaged last block", damagedTail, 32, kKey, 64},
        {"damaged first block", damagedHead, 32, kKey, 64},
        {"not a multiple of 8", cipher, 31, kKey, 64},
        {"one block only", cipher, 8, kKey, 64},
        {"nothing", cipher, 0, kKey, 64},
        {"capacity below the plaintext", cipher, 32, kKey, 20},
    };
    // The output buffer is shared by all cases and only the returned length is checked, so nothing
    // is claimed about the bytes a failed call leaves behind.
    for (const auto& c : cases) {
        const uint32_t h = CXTEA::Decrypt(c.input.data(), c.length, out.data(), c.capacity, c.key);
        EXPECT_EQ(std::strcmp(c.what, "right input") == 0 ? 21u : 0u, h) << c.what;
    }
    EXPECT_EQ(0u, CXTEA::Decrypt(cipher.data(), 32, nullptr, 64, kKey));
    EXPECT_EQ(0u, CXTEA::Decrypt(nullptr, 32, out.data(), 64, kKey));
}

TEST(CXTEA, RoundCountsMustMatch) {
    const Bytes plain = patterned(50);
    Bytes cipher(CXTEA::GetSafeEncryptOutBufferLength(50));
    // 1 + 50 + 7 is 58, so a pad of 6 gives 64 bytes. The round count is positive here and must be
    // passed negated to DecryptRoundN.
    const uint32_t length = CXTEA::EncryptRoundN(plain.data(), 50, cipher.data(), cipher.size(), kKey, 16);
    ASSERT_EQ(64u, length);
    Bytes out(CXTEA::GetSafeDecryptOutBufferLength(length));
    EXPECT_EQ(50u, CXTEA::DecryptRoundN(cipher.data(), length, out.data(), out.size(), kKey, -16));
    EXPECT_EQ(plain, Bytes(out.begin(), out.begin() + 50));
    // Decrypt takes no round count and does not run 16 rounds, so a buffer made with 16 is
    // rejected like one with a wrong key.
    EXPECT_EQ(0u, CXTEA::Decrypt(cipher.data(), length, out.data(), out.size(), kKey));
    // Beyond the precomputed schedule the plain round loops serve.
    ASSERT_EQ(64u, CXTEA::EncryptRoundN(plain.data(), 50, cipher.data(), cipher.size(), kKey, 100));
    EXPECT_EQ(50u, CXTEA::DecryptRoundN(cipher.data(), 64, out.data(), out.size(), kKey, -100));
}

TEST(ResourceDecode, DecryptUsesTheResourceKeyAndReportsZeroOnSuccess) {
    const Bytes plain = vorlap_test::bytesOf("var boot = true;");
    const Bytes cipher = vorlap_test::encipher(plain, vorlap::resourceKey());
    Bytes out(CXTEA::GetSafeDecryptOutBufferLength(cipher.size()));
    // The length works in both directions: it carries the capacity of the output in and the
    // plaintext length out.
    unsigned long length = out.size();
    ASSERT_EQ(0, vorlap::decrypt(out.data(), &length, cipher.data(), cipher.size()));
    EXPECT_EQ(plain, Bytes(out.begin(), out.begin() + static_cast<long>(length)));

    const Bytes foreign = vorlap_test::encipher(plain, kKey);
    length = out.size();
    EXPECT_EQ(1, vorlap::decrypt(out.data(), &length, foreign.data(), foreign.size()));
    EXPECT_EQ(out.size(), length) << "a failure leaves the length alone";
}

} // namespace
