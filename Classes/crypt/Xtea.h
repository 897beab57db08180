#pragma once

#include <cstdint>

namespace vorlap {

// One 8-byte block through XTEA. The block is read as two 32-bit little-endian words (bytes 0-3,
// then 4-7) and the key is four words. rounds > 0 enciphers that many rounds, rounds < 0
// deciphers -rounds rounds, 0 copies the block. `in` is left unchanged; `out` may be `in`.
void xtea(const unsigned char* in, unsigned char* out, const uint32_t* key, int32_t rounds);

// The four key words of a 16-byte key text: byte 4i is the least significant byte of word i.
void xteaKeyWords(const char* keyText, uint32_t words[4]);

} // namespace vorlap
