#include "Classes/crypt/CXTEA.h"

#include "Classes/crypt/Xtea.h"
#include "Classes/crypt/XteaBlock.h"
#include "Classes/crypt/XteaChainDecipher.h"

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

inline Block run(const XteaBlockFunction& f, Block b) {
    f.apply(b.v0, b.v1);
    return b;
}

} // namespace

uint32_t CXTEA::EncryptRoundN(const unsigned char* in, uint32_t inLen, unsigned char* out,
                              uint32_t outCap, const char* key, int32_t rounds) {
    if (!out) return 0;
    std::memset(out, 0, outCap);
    if (!in || inLen == 0) return 0;
    const uint32_t pad = (kBlock - inLen % kBlock) % kBlock;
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
        const Block cipher = run(encipher, plain ^ cipherBefore) ^ plainBefore;
        storeBlock(out + i * kBlock, cipher);
        plainBefore = plain;
        cipherBefore = cipher;
    }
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
    XteaChainDecipher decipher(in, inLen, key, rounds);
    if (!decipher.begin()) return 0;
    if (!out || decipher.plainLength() > outCap) return 0;
    decipher.writeHead(out);
    return decipher.finish(out) ? decipher.plainLength() : 0;
}

uint32_t CXTEA::Decrypt(const unsigned char* in, uint32_t inLen, unsigned char* out, uint32_t outCap,
                        const char* key) {
    return DecryptRoundN(in, inLen, out, outCap, key, -kRounds);
}

} // namespace vorlap
