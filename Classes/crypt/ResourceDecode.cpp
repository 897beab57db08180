/*
 * Offers the two decode steps for one whole buffer: deciphering with the built-in resource key and
 * Lzma86 decoding. In both, the length argument changes from capacity to bytes produced on success
 * and stays as it was on failure.
 */
#include "Classes/crypt/ResourceDecode.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceKey.h"

#include <cstdint>

namespace vorlap {

int decrypt(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength) {
    if (!outLength || inLength > UINT32_MAX) return 1;
    // The cipher counts in 32 bits; a larger capacity is as good as the largest it can use.
    const uint32_t capacity = *outLength > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(*outLength);
    const uint32_t plain = CXTEA::Decrypt(in, static_cast<uint32_t>(inLength), out, capacity, resourceKey());
    // Zero plaintext bytes counts as failure.
    if (plain == 0) return 1;
    *outLength = plain;
    return 0;
}

int decompress(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength) {
    if (!outLength) return kLzma86ErrorParam;
    // The decoder works on its own size_t, which need not be as wide as unsigned long.
    std::size_t length = *outLength;
    const int result = lzma86Decode(out, &length, in, inLength);
    if (result == kLzma86Ok) *outLength = length;
    return result;
}

} // namespace vorlap
