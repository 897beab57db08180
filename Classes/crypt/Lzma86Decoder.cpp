#include "Classes/crypt/Lzma86Decoder.h"

#include "Classes/crypt/Lzma86StreamDecoder.h"

namespace vorlap {

namespace {

constexpr std::size_t kSizeOffset = 6;

} // namespace

bool lzma86UnpackedSize(const unsigned char* data, std::size_t size, uint64_t* unpacked) {
    if (!data || size < kLzma86HeaderSize) return false;
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value |= uint64_t(data[kSizeOffset + i]) << (8 * i);
    *unpacked = value;
    return true;
}

int lzma86Decode(unsigned char* out, std::size_t* outLength, const unsigned char* in, std::size_t inLength) {
    if (!in || !outLength) return kLzma86ErrorParam;
    Lzma86StreamDecoder decoder;
    const int started = decoder.start(in, inLength, out, *outLength);
    if (started != kLzma86Ok) return started;
    if (decoder.feed(in + kLzma86HeaderSize, inLength - kLzma86HeaderSize, true) !=
        Lzma86StreamDecoder::Progress::kDone)
        return decoder.result();
    *outLength = static_cast<std::size_t>(decoder.declaredSize());
    return kLzma86Ok;
}

} // namespace vorlap
