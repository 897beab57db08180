/*
 * Wraps the word-level rounds of XteaBlock.h for callers that hold bytes: one block, or the key
 * text.
 */
#include "Classes/crypt/Xtea.h"

#include "Classes/crypt/XteaBlock.h"

namespace vorlap {

void xtea(const unsigned char* in, unsigned char* out, const uint32_t* key, int32_t rounds) {
    uint32_t v0 = loadLittleEndian32(in);
    uint32_t v1 = loadLittleEndian32(in + 4);
    if (rounds > 0) {
        xteaEncipherWords(v0, v1, key, static_cast<uint32_t>(rounds));
    } else if (rounds < 0) {
        // Negating in 64 bits keeps INT32_MIN defined.
        xteaDecipherWords(v0, v1, key, static_cast<uint32_t>(-static_cast<int64_t>(rounds)));
    }
    // Both words were loaded before this first write, which is what lets `out` be `in`.
    storeLittleEndian32(out, v0);
    storeLittleEndian32(out + 4, v1);
}

void xteaKeyWords(const char* keyText, uint32_t words[4]) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(keyText);
    // Built byte by byte, so host byte order does not matter.
    for (int i = 0; i < 4; ++i) words[i] = loadLittleEndian32(bytes + 4 * i);
}

} // namespace vorlap
