/*
 * Compresses a byte buffer with liblzma into a short header and a raw LZMA1 stream. The stream is
 * encoded behind space reserved for the header, and the header is filled in last, once the buffer
 * has its final size. The choosing function encodes the content without and with the x86 filter
 * and keeps the shorter result.
 */
#include "tools/vorlap-pack/Lzma86Encoder.h"

#include <lzma.h>

#include <algorithm>
#include <cstdint>

namespace vorlap_pack {

namespace {

constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kPropertiesSize = 5;
// The slowest and tightest preset: packing runs once, every player reads the result.
constexpr uint32_t kPreset = 9;

std::string describe(lzma_ret ret) {
    switch (ret) {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_OPTIONS_ERROR: return "options not supported";
    default: return "liblzma error " + std::to_string(static_cast<int>(ret));
    }
}

} // namespace

bool lzma86Encode(const Bytes& content, Lzma86Filter filter, Bytes& container, std::string& error) {
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, kPreset)) {
        error = "LZMA preset not supported";
        return false;
    }
    // 100 bytes of content get liblzma's minimum dictionary of 4096 bytes, 1 MiB gets 1 MiB. This
    // has to come before the properties are encoded, because they carry the dictionary size.
    const uint64_t dictionary = std::max<uint64_t>(content.size(), LZMA_DICT_SIZE_MIN);
    if (options.dict_size > dictionary) options.dict_size = static_cast<uint32_t>(dictionary);
    options.ext_flags = 0; // the size in the header ends the stream: no end marker

    // Room for two filters and the terminator. The LZMA filter must be the last one, so x86 goes
    // in front of it.
    lzma_filter chain[3];
    std::size_t links = 0;
    if (filter == Lzma86Filter::kX86) chain[links++] = {LZMA_FILTER_X86, nullptr};
    chain[links++] = {LZMA_FILTER_LZMA1EXT, &options};
    chain[links] = {LZMA_VLI_UNKNOWN, nullptr};

    uint8_t properties[kPropertiesSize];
    lzma_ret ret = lzma_properties_encode(&chain[links - 1], properties);
    if (ret != LZMA_OK) {
        error = "cannot encode LZMA properties: " + describe(ret);
        return false;
    }

    // LZMA1 can grow incompressible input a little; start with room for that and grow if needed.
    std::size_t capacity = kHeaderSize + content.size() + content.size() / 16 + 4096;
    // 1600 bytes start with 14 + 1600 + 100 + 4096 = 5810; if that is too small, the encoding
    // starts over with 11620.
    for (;;) {
        container.assign(capacity, 0);
        // The encoder writes from this offset and advances it, so the final value counts the
        // header too.
        std::size_t written = kHeaderSize;
        ret = lzma_raw_buffer_encode(chain, nullptr, content.data(), content.size(), container.data(), &written,
                                     container.size());
        if (ret == LZMA_OK) {
            container.resize(written);
            break;
        }
        if (ret != LZMA_BUF_ERROR) {
            error = "LZMA encoding failed: " + describe(ret);
            return false;
        }
        capacity *= 2;
    }

    container[0] = static_cast<unsigned char>(filter);
    std::copy(properties, properties + kPropertiesSize, container.begin() + 1);
    const uint64_t size = content.size();
    // The uncompressed size, low byte first: 0x1234 puts 0x34 at offset 6 and 0x12 at offset 7.
    for (int i = 0; i < 8; ++i) container[6 + i] = static_cast<unsigned char>(size >> (8 * i));
    return true;
}

// A tie keeps the unfiltered container, and a failure of either run fails the call.
bool lzma86EncodeSmallest(const Bytes& content, Bytes& container, std::string& error) {
    if (!lzma86Encode(content, Lzma86Filter::kNone, container, error)) return false;
    Bytes filtered;
    if (!lzma86Encode(content, Lzma86Filter::kX86, filtered, error)) return false;
    if (filtered.size() < container.size()) container.swap(filtered);
    return true;
}

} // namespace vorlap_pack
