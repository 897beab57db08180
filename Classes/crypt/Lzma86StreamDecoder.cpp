#include "Classes/crypt/Lzma86StreamDecoder.h"

#include "Classes/crypt/Lzma86Decoder.h"

#include <algorithm>
#include <cstdlib>

namespace vorlap {

namespace {

constexpr std::size_t kPropertiesOffset = 1;
constexpr std::size_t kPropertiesSize = 5;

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

Lzma86StreamDecoder::~Lzma86StreamDecoder() {
    if (m_open) lzma_end(&m_stream);
}

int Lzma86StreamDecoder::refuse(int result) {
    fail(result);
    return result;
}

Lzma86StreamDecoder::Progress Lzma86StreamDecoder::fail(int result) {
    m_result = result;
    m_progress = Progress::kFailed;
    return m_progress;
}

int Lzma86StreamDecoder::start(const unsigned char* header, std::size_t headerLength, unsigned char* out,
                               std::size_t outCapacity) {
    if (!header) return refuse(kLzma86ErrorParam);
    if (!lzma86UnpackedSize(header, headerLength, &m_declared)) return refuse(kLzma86ErrorInputEof);
    const unsigned filterByte = header[0];
    if (filterByte > 1) return refuse(kLzma86ErrorUnsupported);
    if (m_declared > outCapacity) return refuse(kLzma86ErrorOutputEof);
    if (m_declared == 0) {
        m_result = kLzma86Ok;
        m_progress = Progress::kDone;
        return m_result;
    }
    if (!out) return refuse(kLzma86ErrorParam);

    lzma_filter lzma{LZMA_FILTER_LZMA1EXT, nullptr};
    if (lzma_properties_decode(&lzma, nullptr, header + kPropertiesOffset, kPropertiesSize) != LZMA_OK)
        return refuse(kLzma86ErrorUnsupported);
    auto* options = static_cast<lzma_options_lzma*>(lzma.options);
    lzma_set_ext_size(*options, m_declared);
    // The format's own decoder stops at the declared size and ignores an end marker after it.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // No match reaches further back than the content itself, so a dictionary larger than the
    // content is never used; sizing it to the content saves the allocation on small files.
    const uint64_t neededDictionary = std::max<uint64_t>(m_declared, LZMA_DICT_SIZE_MIN);
    if (options->dict_size > neededDictionary) options->dict_size = static_cast<uint32_t>(neededDictionary);

    lzma_filter chain[3];
    std::size_t links = 0;
    if (filterByte == 1) chain[links++] = {LZMA_FILTER_X86, nullptr};
    chain[links++] = lzma;
    chain[links] = {LZMA_VLI_UNKNOWN, nullptr};
    const lzma_ret ret = lzma_raw_decoder(&m_stream, chain);
    std::free(options); // the decoder keeps its own copy
    if (ret != LZMA_OK) return refuse(resultOf(ret));
    m_open = true;
    m_stream.next_out = out;
    m_stream.avail_out = static_cast<std::size_t>(m_declared);
    m_progress = Progress::kNeedsInput;
    m_result = kLzma86Ok;
    return m_result;
}

Lzma86StreamDecoder::Progress Lzma86StreamDecoder::feed(const unsigned char* stream, std::size_t available,
                                                        bool complete) {
    if (m_progress != Progress::kNeedsInput) return m_progress;
    const std::size_t taken = static_cast<std::size_t>(m_stream.total_in);
    m_stream.next_in = stream + taken;
    m_stream.avail_in = available - taken;
    for (;;) {
        const std::size_t inBefore = m_stream.avail_in;
        const std::size_t outBefore = m_stream.avail_out;
        const lzma_ret ret = lzma_code(&m_stream, complete ? LZMA_FINISH : LZMA_RUN);
        if (ret == LZMA_STREAM_END) {
            if (m_stream.total_out != m_declared) return fail(kLzma86ErrorInputEof);
            m_progress = Progress::kDone;
            return m_progress;
        }
        if (ret != LZMA_OK) return fail(resultOf(ret));
        // Until the input is complete, stalling means waiting for more (liblzma would call a
        // second stall an error). Once it is complete, liblzma ends the loop with
        // LZMA_STREAM_END or LZMA_BUF_ERROR.
        const bool stalled = m_stream.avail_in == inBefore && m_stream.avail_out == outBefore;
        if (!complete && (m_stream.avail_in == 0 || stalled)) return Progress::kNeedsInput;
    }
}

} // namespace vorlap
