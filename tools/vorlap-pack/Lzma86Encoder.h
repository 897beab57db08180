#pragma once

#include <string>
#include <vector>

namespace vorlap_pack {

using Bytes = std::vector<unsigned char>;

// Filter byte of an Lzma86 container.
enum class Lzma86Filter : unsigned char { kNone = 0, kX86 = 1 };

// Encodes `content` as one Lzma86 container: the 14-byte header (filter, the five LZMA property
// bytes, the size as 64-bit little-endian) and a raw LZMA1 stream without an end marker. The
// dictionary is no larger than the content, so a reader never reserves more than the file needs.
// False with `error` set when liblzma refuses.
bool lzma86Encode(const Bytes& content, Lzma86Filter filter, Bytes& container, std::string& error);

// The smaller of the two containers (filter 0, or filter 1 where it makes the container smaller).
bool lzma86EncodeSmallest(const Bytes& content, Bytes& container, std::string& error);

} // namespace vorlap_pack
