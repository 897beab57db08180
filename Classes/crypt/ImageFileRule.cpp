/*
 * Restores a PNG whose first bytes are enciphered, by deciphering that prefix and joining it to
 * the plain rest in a new array. Each failure past the signature check goes through refuse(),
 * which frees the caller's array and nulls the pointer.
 */
#include "Classes/crypt/ImageFileRule.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceKey.h"

#include <cstring>
#include <new>

namespace vorlap {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr unsigned long kHeaderSize = 2;

bool refuse(unsigned char*& data) {
    delete[] data;
    data = nullptr;
    return false;
}

} // namespace

bool applyImageFileRule(unsigned char*& data, unsigned long& size) {
    if (!data) return false;
    if (size <= sizeof(kPngSignature) || std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0)
        return true;

    // Header bytes 0x06 0x10 give (2 << 8) | 16 = 528; the upper six bits of the first byte are
    // ignored, so the prefix is at most 1023.
    const unsigned long prefix = ((unsigned long)(data[0] & 3) << 8) | data[1];
    if (prefix > size - kHeaderSize) return refuse(data);
    const unsigned long rest = size - kHeaderSize - prefix;
    const uint32_t capacity = CXTEA::GetSafeDecryptOutBufferLength(static_cast<uint32_t>(prefix));
    auto* out = new (std::nothrow) unsigned char[rest + capacity];
    if (!out) return refuse(data);
    const uint32_t plain = CXTEA::Decrypt(data + kHeaderSize, static_cast<uint32_t>(prefix), out, capacity,
                                          resourceKey());
    // Zero also covers a prefix of 8 bytes or fewer, which Decrypt turns down.
    if (plain == 0) {
        delete[] out;
        return refuse(data);
    }
    std::memcpy(out + plain, data + kHeaderSize + prefix, rest);
    delete[] data;
    data = out;
    size = plain + rest;
    return true;
}

} // namespace vorlap
