#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlap {

// The Lzma86 container: byte 0 the filter (0 none, 1 x86 branch converter), bytes 1-5 the LZMA
// properties, bytes 6-13 the unpacked size (64-bit little-endian), then a raw LZMA1 stream.
constexpr std::size_t kLzma86HeaderSize = 14;

// Result codes of lzma86Decode, in the numbering of the LZMA SDK that the format comes from.
enum Lzma86Result : int {
    kLzma86Ok = 0,
    kLzma86ErrorData = 1,        // damaged stream
    kLzma86ErrorMemory = 2,      // the decoder's memory could not be had
    kLzma86ErrorUnsupported = 4, // filter byte above 1 or properties out of range
    kLzma86ErrorParam = 5,       // null buffer
    kLzma86ErrorInputEof = 6,    // fewer than 14 bytes, or the stream ends before the content
    kLzma86ErrorOutputEof = 7,   // the output capacity is below the declared size
};

// The largest unpacked size a container may declare. Resource files are a few megabytes; the
// bound keeps a damaged or hostile header from asking for gigabytes before any byte is decoded.
constexpr uint64_t kLzma86MaxUnpackedSize = uint64_t(256) << 20;

// The declared unpacked size of a container of `size` bytes; false when it is below 14 bytes.
bool lzma86UnpackedSize(const unsigned char* data, std::size_t size, uint64_t* unpacked);

// Decodes a whole container into out. *outLength: in, the capacity; out, the bytes produced
// (the declared size) on success. Returns an Lzma86Result.
int lzma86Decode(unsigned char* out, std::size_t* outLength, const unsigned char* in, std::size_t inLength);

} // namespace vorlap
