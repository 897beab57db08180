/*
 * Undoes a cipher in which each block is mixed with the plaintext and the ciphertext of the block
 * before it, so blocks can only be taken front to back. begin() must succeed first, as it sets the
 * lengths and the first look-behind pair. decipherThrough() may then run in pieces of any size,
 * and finish() takes whatever middle blocks are left and checks the end.
 */
#include "Classes/crypt/XteaChainDecipher.h"

#include "Classes/crypt/Xtea.h"

#include <cstring>

namespace vorlap {

namespace {
constexpr uint32_t kBlock = 8;

// The words array must exist before the block function reads the key from it.
const uint32_t* keyWordsOf(const char* key, uint32_t words[4]) {
    xteaKeyWords(key, words);
    return words;
}
} // namespace

// `in` is kept by pointer, not copied, so it must outlive the deciphering.
XteaChainDecipher::XteaChainDecipher(const unsigned char* in, uint32_t inLength, const char* key, int32_t rounds)
    : m_in(in), m_inLength(inLength), m_decipher(keyWordsOf(key, m_keyWords), rounds) {}

XteaChainDecipher::Block XteaChainDecipher::load(uint32_t block) const {
    const unsigned char* p = m_in + block * kBlock;
    return {loadLittleEndian32(p), loadLittleEndian32(p + 4)};
}

void XteaChainDecipher::store(unsigned char* p, Block b) {
    storeLittleEndian32(p, b.v0);
    storeLittleEndian32(p + 4, b.v1);
}

bool XteaChainDecipher::begin() {
    // Two blocks are the minimum, since block 0 and the last block are handled apart from the
    // middle ones.
    if (!m_in || m_inLength <= kBlock || m_inLength % kBlock != 0) return false;
    m_blocks = m_inLength / kBlock;
    m_cipherBefore = load(0);
    m_plainBefore = m_cipherBefore;
    m_decipher.apply(m_plainBefore.v0, m_plainBefore.v1);
    store(m_first, m_plainBefore);
    // The low three bits of the first deciphered byte give the pad. With 24 input bytes and a pad
    // of 2, the head is 5 bytes and the plaintext 14: 5 + 8 from the middle block + 1 from the
    // last.
    const uint32_t pad = m_first[0] & 7u;
    m_headLength = kBlock - 1 - pad;
    m_plainLength = m_inLength - kBlock - pad;
    m_next = 1;
    return true;
}

void XteaChainDecipher::writeHead(unsigned char* out) const {
    std::memcpy(out, m_first + kBlock - m_headLength, m_headLength);
}

void XteaChainDecipher::decipherThrough(uint32_t endBlock, unsigned char* out) {
    if (endBlock > lastBlock()) endBlock = lastBlock();
    unsigned char* cursor = out + plainBytesBefore(m_next);
    Block plainBefore = m_plainBefore;
    Block cipherBefore = m_cipherBefore;
    for (uint32_t i = m_next; i < endBlock; ++i, cursor += kBlock) {
        // Loaded before the store because, if `out` is the input buffer, the store reaches up to 7
        // bytes into this same block.
        const Block cipher = load(i);
        Block plain{cipher.v0 ^ plainBefore.v0, cipher.v1 ^ plainBefore.v1};
        m_decipher.apply(plain.v0, plain.v1);
        plain.v0 ^= cipherBefore.v0;
        plain.v1 ^= cipherBefore.v1;
        store(cursor, plain);
        plainBefore = plain;
        cipherBefore = cipher;
    }
    // An `endBlock` at or behind m_next deciphers nothing and must not move the position back.
    if (endBlock > m_next) m_next = endBlock;
    m_plainBefore = plainBefore;
    m_cipherBefore = cipherBefore;
}

bool XteaChainDecipher::finish(unsigned char* out) {
    decipherThrough(lastBlock(), out);
    const Block cipher = load(lastBlock());
    Block last{cipher.v0 ^ m_plainBefore.v0, cipher.v1 ^ m_plainBefore.v1};
    m_decipher.apply(last.v0, last.v1);
    last.v0 ^= m_cipherBefore.v0;
    last.v1 ^= m_cipherBefore.v1;
    // The seven bytes after the last plaintext byte must come out zero: the buffer's check.
    if ((last.v0 & 0xFFFFFF00u) != 0 || last.v1 != 0) return false;
    // The words are little-endian, so the low byte of v0 is the block's first byte.
    out[m_plainLength - 1] = static_cast<unsigned char>(last.v0);
    return true;
}

} // namespace vorlap
