/*
 * Enciphers and deciphers whole buffers with a chained block cipher. Both directions walk the
 * blocks once, carrying the previous plaintext and ciphertext block along. The first and last
 * blocks are handled outside the loop, because they mix data with the random head or the zero
 * tail. The block function is built once per call from the key and the round count; Encrypt and
 * Decrypt only fix that count, at 32 and -32.
 */
#include "Classes/crypt/CXTEA.h"

#include "Classes/crypt/Xtea.h"
#include "Classes/crypt/XteaBlock.h"

#include <cstdlib>
#include <cstring>

namespace vorlap {

namespace {

constexpr uint32_t kBlock = 8;

struct Block {
    uint32_t v0;
    uint32_t v1;
};

inline Block loadBlock(const unsigned char* p) { return {loadLittleEndian32(p), loadLittleEndian32(p + 4)}; }

inline void storeBlock(unsigned char* p, Block b) {
    storeLittleEndian32(p, b.v0);
    storeLittleEndian32(p + 4, b.v1);
}

inline Block operator^(Block a, Block b) { return {a.v0 ^ b.v0, a.v1 ^ b.v1}; }

// Takes the block by value, so the caller's copy stays unchanged for chaining the next block.
inline Block run(const XteaBlockFunction& f, Block b) {
    f.apply(b.v0, b.v1);
    return b;
}

} // namespace

uint32_t CXTEA::EncryptRoundN(const unsigned char* in, uint32_t inLen, unsigned char* out,
                              uint32_t outCap, const char* key, int32_t rounds) {
    if (!out) return 0;
    // `in` must not overlap `out`, since this clears it before the plaintext is read.
    std::memset(out, 0, outCap);
    if (!in || inLen == 0) return 0;
    const uint32_t pad = (kBlock - inLen % kBlock) % kBlock;
    // Five bytes give pad 3 and total 16: a head block with four of them and a last block with the
    // fifth. The sum is 64-bit, so a length near 2^32 cannot wrap and pass the capacity test.
    const uint64_t total = uint64_t(inLen) + pad + kBlock;
    if (total > outCap) return 0;

    uint32_t keyWords[4];
    xteaKeyWords(key, keyWords);
    const XteaBlockFunction encipher(keyWords, rounds);

    // P0: header, pad bytes, then the first 7 - pad plaintext bytes. Since inLen + pad is a
    // multiple of 8, what follows is whole blocks of plaintext and a last block of one byte.
    unsigned char first[kBlock];
    first[0] = static_cast<unsigned char>((static_cast<unsigned long>(lrand48()) & ~7ul) | pad);
    for (uint32_t i = 1; i <= pad; ++i) first[i] = static_cast<unsigned char>(lrand48());
    const uint32_t headData = kBlock - 1 - pad;
    std::memcpy(first + 1 + pad, in, headData);

    Block plainBefore = loadBlock(first);
    Block cipherBefore = run(encipher, plainBefore);
    storeBlock(out, cipherBefore);

    const uint32_t blocks = static_cast<uint32_t>(total / kBlock);
    const unsigned char* data = in + headData;
    for (uint32_t i = 1; i + 1 < blocks; ++i, data += kBlock) {
        const Block plain = loadBlock(data);
        // The previous ciphertext goes in before the cipher and the previous plaintext after it,
        // so both must move on together once the block is done.
        const Block cipher = run(encipher, plain ^ cipherBefore) ^ plainBefore;
        storeBlock(out + i * kBlock, cipher);
        plainBefore = plain;
        cipherBefore = cipher;
    }
    // One plaintext byte is left here; the other seven bytes stay zero for the check in
    // DecryptRoundN.
    const Block last{uint32_t(*data), 0};
    storeBlock(out + (blocks - 1) * kBlock, run(encipher, last ^ cipherBefore) ^ plainBefore);
    return static_cast<uint32_t>(total);
}

uint32_t CXTEA::Encrypt(const unsigned char* in, uint32_t inLen, unsigned char* out, uint32_t outCap,
                        const char* key) {
    return EncryptRoundN(in, inLen, out, outCap, key, kRounds);
}

uint32_t CXTEA::DecryptRoundN(const unsigned char* in, uint32_t inLen, unsigned char* out,
                              uint32_t outCap, const char* key, int32_t rounds) {
    // The smallest accepted buffer is 16 bytes. Even with pad 7 it holds 16 - 8 - 7 = 1 plaintext
    // byte, so a result of 0 can only mean failure.
    if (!in || inLen <= kBlock || inLen % kBlock != 0) return 0;
    uint32_t keyWords[4];
    xteaKeyWords(key, keyWords);
    const XteaBlockFunction decipher(keyWords, rounds);

    // P0 tells the pad, and with it the plaintext length, before anything is written.
    Block cipherBefore = loadBlock(in);
    Block plainBefore = run(decipher, cipherBefore);
    unsigned char first[kBlock];
    storeBlock(first, plainBefore);
    const uint32_t pad = first[0] & 7u;
    const uint32_t plainLength = inLen - kBlock - pad;
    if (!out || plainLength > outCap) return 0;
    const uint32_t headData = kBlock - 1 - pad;
    std::memcpy(out, first + 1 + pad, headData);

    // One block of look-behind: Pi = D(Xi ^ Pi-1) ^ Xi-1.
    const uint32_t blocks = inLen / kBlock;
    unsigned char* cursor = out + headData;
    for (uint32_t i = 1; i + 1 < blocks; ++i, cursor += kBlock) {
        const Block cipher = loadBlock(in + i * kBlock);
        const Block plain = run(decipher, cipher ^ plainBefore) ^ cipherBefore;
        storeBlock(cursor, plain);
        plainBefore = plain;
        cipherBefore = cipher;
    }
    // Loaded little-endian, the last plaintext byte is the low byte of v0; the tail fills the rest
    // of v0 and all of v1.
    const Block last = run(decipher, loadBlock(in + (blocks - 1) * kBlock) ^ plainBefore) ^ cipherBefore;
    // The seven bytes after the last plaintext byte must come out zero: the buffer's check.
    if ((last.v0 & 0xFFFFFF00u) != 0 || last.v1 != 0) return 0;
    *cursor = static_cast<unsigned char>(last.v0);
    return plainLength;
}

uint32_t CXTEA::Decrypt(const unsigned char* in, uint32_t inLen, unsigned char* out, uint32_t outCap,
                        const char* key) {
    return DecryptRoundN(in, inLen, out, outCap, key, -kRounds);
}

} // namespace vorlap
