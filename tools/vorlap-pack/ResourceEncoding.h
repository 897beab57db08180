#pragma once

#include "tools/vorlap-pack/Lzma86Encoder.h"

#include <string>

namespace vorlap_pack {

// The largest enciphered prefix of an image: a header holds up to 1023, the package uses 1,000
// (the enciphered form of the first 992 bytes).
constexpr std::size_t kImagePrefixLimit = 1000;

// A file read with flags 3: the enciphered buffer of an Lzma86 container of `content`, under the
// build's resource key. `filterUsed` tells which filter the container got.
bool encodeResourceFile(const Bytes& content, Bytes& file, Lzma86Filter& filterUsed, std::string& error);

// A partly enciphered PNG: 2-byte big-endian header with n in the low 10 bits, the enciphered
// first bytes of `png` (n <= 1000 bytes), the rest plain. The content must be a PNG file.
bool encodeImageFile(const Bytes& png, Bytes& file, std::size_t& prefixLength, std::string& error);

} // namespace vorlap_pack
