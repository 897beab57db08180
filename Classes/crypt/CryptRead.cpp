/*
 * Turns a file's raw bytes into their decoded form, replacing the caller's buffer. Each step works
 * into a fresh array and swaps it in only after success, so an early return leaves the caller's
 * pointer and size as they were.
 */
#include "Classes/crypt/CryptRead.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/CryptReadSteps.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceDecode.h"

#include <cstdint>
#include <new>

namespace vorlap {

void decipherStep(unsigned char*& data, unsigned long& size) {
    // The cipher counts in 32 bits; anything longer cannot be one enciphered buffer.
    if (size > UINT32_MAX - 8) return;
    const unsigned long capacity = CXTEA::GetSafeDecryptOutBufferLength(static_cast<uint32_t>(size));
    auto* out = new (std::nothrow) unsigned char[capacity + 1];
    if (!out) return;
    // Goes in as the capacity and comes back as the plaintext length; the one extra byte allocated
    // above leaves room for the NUL.
    unsigned long plain = capacity;
    if (decrypt(out, &plain, data, size) != 0) {
        delete[] out;
        return;
    }
    out[plain] = 0;
    delete[] data;
    data = out;
    size = plain;
}

void decompressStep(unsigned char*& data, unsigned long& size) {
    uint64_t declared = 0;
    if (!lzma86UnpackedSize(data, size, &declared)) return;
    if (declared > kLzma86MaxUnpackedSize) return;
    auto* out = new (std::nothrow) unsigned char[declared + 1];
    if (!out) return;
    unsigned long produced = static_cast<unsigned long>(declared);
    if (decompress(out, &produced, data, size) != kLzma86Ok) {
        delete[] out;
        return;
    }
    out[produced] = 0;
    delete[] data;
    data = out;
    size = produced;
}

void applyCryptReadSteps(unsigned char*& data, unsigned long& size, int flags) {
    if (!data) return;
    // The order matters: the deciphered bytes may be the container that the second step unpacks.
    // If deciphering fails, the second step still runs, on the original bytes.
    if (flags & kCryptReadDecipher) decipherStep(data, size);
    if (flags & kCryptReadDecompress) decompressStep(data, size);
}

} // namespace vorlap
