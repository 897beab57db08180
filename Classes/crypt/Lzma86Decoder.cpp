#include "Classes/crypt/Lzma86Decoder.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>

namespace vorlap {

namespace {

constexpr std::size_t kPropertiesOffset = 1;
constexpr std::size_t kPropertiesSize = 5;
constexpr std::size_t kSizeOffset = 6;

int resultOf(lzma_ret ret) {
    switch (ret) {
    case LZMA_MEM_ERROR:
    case LZMA_MEMLIMIT_ERROR: return kLzma86ErrorMemory;
    case LZMA_OPTIONS_ERROR: return kLzma86ErrorUnsupported;
    case LZMA_BUF_ERROR: return kLzma86ErrorInputEof;
    default: return kLzma86ErrorData;
    }
}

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
    uint64_t declared = 0;
    if (!lzma86UnpackedSize(in, inLength, &declared)) return kLzma86ErrorInputEof;
    const unsigned filterByte = in[0];
    if (filterByte > 1) return kLzma86ErrorUnsupported;
    if (declared > *outLength) return kLzma86ErrorOutputEof;
    if (declared == 0) {
        *outLength = 0;
        return kLzma86Ok;
    }
    if (!out) return kLzma86ErrorParam;

    lzma_filter lzma{LZMA_FILTER_LZMA1EXT, nullptr};
    if (lzma_properties_decode(&lzma, nullptr, in + kPropertiesOffset, kPropertiesSize) != LZMA_OK)
        return kLzma86ErrorUnsupported;
    auto* options = static_cast<lzma_options_lzma*>(lzma.options);
    lzma_set_ext_size(*options, declared);
    // The format's own decoder stops at the declared size and ignores an end marker after it.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // No match reaches further back than the content itself, so a dictionary larger than the
    // content is never used; sizing it to the content saves the allocation on small files.
    const uint64_t neededDictionary = std::max<uint64_t>(declared, LZMA_DICT_SIZE_MIN);
    if (options->dict_size > neededDictionary) options->dict_size = static_cast<uint32_t>(neededDictionary);

    lzma_filter chain[3];
    std::size_t links = 0;
    if (filterByte == 1) chain[links++] = {LZMA_FILTER_X86, nullptr};
    chain[links++] = lzma;
    chain[links] = {LZMA_VLI_UNKNOWN, nullptr};
    // Bytes after the stream are left unread, as the format's own decoder leaves them.
    std::size_t inPosition = kLzma86HeaderSize;
    std::size_t outPosition = 0;
    const lzma_ret ret = lzma_raw_buffer_decode(chain, nullptr, in, &inPosition, inLength, out, &outPosition,
                                                static_cast<std::size_t>(declared));
    std::free(options);
    if (ret != LZMA_OK) return resultOf(ret);
    if (outPosition != declared) return kLzma86ErrorInputEof;
    *outLength = outPosition;
    return kLzma86Ok;
}

} // namespace vorlap
