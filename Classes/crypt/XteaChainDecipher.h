#pragma once

#include "Classes/crypt/XteaBlock.h"

#include <cstdint>

namespace vorlap {

// Deciphers one enciphered buffer (CXTEA's format) a run of blocks at a time, keeping the one
// block of look-behind that the chaining needs. CXTEA::DecryptRoundN runs it over the whole
// buffer. Internal to the crypt library.
class XteaChainDecipher {
public:
    XteaChainDecipher(const unsigned char* in, uint32_t inLength, const char* key, int32_t rounds);
    XteaChainDecipher(const XteaChainDecipher&) = delete; // the block function points into m_keyWords
    XteaChainDecipher& operator=(const XteaChainDecipher&) = delete;

    // Deciphers the first block. False when the input is null, not a multiple of 8 or 8 bytes or
    // fewer; otherwise plainLength() is known.
    bool begin();
    // Length of the plaintext: the input length less 8 and the pad.
    uint32_t plainLength() const { return m_plainLength; }
    // Plaintext bytes that deciphering up to (not including) `block` has produced.
    uint32_t plainBytesBefore(uint32_t block) const { return m_headLength + 8 * (block - 1); }
    // Index of the last block; blocks 1 up to it are the ones `decipherThrough` and `finish` take.
    uint32_t lastBlock() const { return m_blocks - 1; }

    // Writes the plaintext of block 0 (the bytes after the header and pad) to `out`.
    void writeHead(unsigned char* out) const;
    // Deciphers the middle blocks from the next one up to (not including) `endBlock` (at most
    // lastBlock()), appending their plaintext at `out + plainBytesBefore(next)`.
    void decipherThrough(uint32_t endBlock, unsigned char* out);
    // Deciphers the last block after all middle blocks: false when its seven tail bytes are not
    // zero (wrong key or damaged buffer), else appends the last plaintext byte.
    bool finish(unsigned char* out);

private:
    struct Block {
        uint32_t v0;
        uint32_t v1;
    };
    Block load(uint32_t block) const;
    static void store(unsigned char* p, Block b);

    const unsigned char* m_in;
    uint32_t m_inLength;
    uint32_t m_keyWords[4];
    XteaBlockFunction m_decipher;
    uint32_t m_blocks = 0;
    uint32_t m_next = 1;           // the next block to decipher
    uint32_t m_plainLength = 0;
    uint32_t m_headLength = 0;     // plaintext bytes in block 0: 7 - pad
    unsigned char m_first[8] = {}; // block 0 deciphered
    Block m_plainBefore{0, 0};     // P(i-1)
    Block m_cipherBefore{0, 0};    // X(i-1)
};

} // namespace vorlap
