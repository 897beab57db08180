/*
 * Turns file contents into their packed form by enciphering them with the resource key. Resources
 * are compressed first and then enciphered whole, while images have only their head enciphered and
 * keep the rest as it was. Both go through one helper, which seeds the process-wide lrand48
 * generator right before it calls the cipher.
 */
#include "tools/vorlap-pack/ResourceEncoding.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceKey.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vorlap_pack {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The cipher's random head comes from lrand48. Seeding it from the content makes every pack of
// the same tree byte for byte the same, so packages can be compared and cached.
void seedFromContent(const unsigned char* data, std::size_t size) {
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    // srand48 uses only 32 bits of its seed, so the high half of the hash is folded into the low
    // half.
    srand48(static_cast<long>(hash ^ (hash >> 32)));
}

bool encipher(const unsigned char* plain, std::size_t length, Bytes& out, std::string& error) {
    // The cipher takes 32-bit lengths; 4294967279 is the largest accepted here.
    if (length == 0 || length > UINT32_MAX - 16) {
        error = "cannot encipher " + std::to_string(length) + " bytes";
        return false;
    }
    // Nothing else may draw from lrand48 between this and Encrypt, or equal input would stop
    // giving equal output.
    seedFromContent(plain, length);
    const uint32_t capacity = vorlap::CXTEA::GetSafeEncryptOutBufferLength(static_cast<uint32_t>(length));
    out.assign(capacity, 0);
    const uint32_t written =
        vorlap::CXTEA::Encrypt(plain, static_cast<uint32_t>(length), out.data(), capacity, vorlap::resourceKey());
    if (written == 0) {
        error = "enciphering failed";
        return false;
    }
    out.resize(written);
    return true;
}

} // namespace

bool encodeResourceFile(const Bytes& content, Bytes& file, Lzma86Filter& filterUsed, std::string& error) {
    Bytes container;
    if (!lzma86EncodeSmallest(content, container, error)) return false;
    // The filter byte has to be read now, as the next step enciphers it with the rest. Even empty
    // content leaves a 14-byte header to encipher.
    filterUsed = static_cast<Lzma86Filter>(container[0]);
    return encipher(container.data(), container.size(), file, error);
}

bool encodeImageFile(const Bytes& png, Bytes& file, std::size_t& prefixLength, std::string& error) {
    if (png.size() < sizeof(kPngSignature) || std::memcmp(png.data(), kPngSignature, sizeof(kPngSignature)) != 0) {
        error = "not a PNG file (no PNG signature; already packed?)";
        return false;
    }
    // n bytes of prefix hold n - 8 plaintext bytes at most, rounded down to whole blocks.
    const std::size_t headLength = std::min(png.size(), kImagePrefixLimit - 8);
    Bytes prefix;
    if (!encipher(png.data(), headLength, prefix, error)) return false;
    prefixLength = prefix.size();

    // Say a 1000-byte PNG has a 600-byte head that enciphers to 616 bytes: the file takes 2 + 616
    // + 400 = 1018. A PNG that fits wholly in the head has no tail.
    file.assign(2 + prefix.size() + png.size() - headLength, 0);
    // High byte first: 616 is stored as 0x02, 0x68. Two bytes hold at most 65535.
    file[0] = static_cast<unsigned char>(prefix.size() >> 8);
    file[1] = static_cast<unsigned char>(prefix.size() & 0xFF);
    std::copy(prefix.begin(), prefix.end(), file.begin() + 2);
    std::copy(png.begin() + static_cast<long>(headLength), png.end(), file.begin() + 2 + static_cast<long>(prefix.size()));
    return true;
}

} // namespace vorlap_pack
