#pragma once

#include <lzma.h>

#include <cstddef>
#include <cstdint>

namespace vorlap {

// Decodes one Lzma86 container whose bytes may arrive in pieces (the crypt read decompresses
// while the container is still being deciphered). The whole-buffer decode is the same decoder
// given everything at once.
class Lzma86StreamDecoder {
public:
    enum class Progress { kNeedsInput, kDone, kFailed };

    Lzma86StreamDecoder() = default;
    ~Lzma86StreamDecoder();
    Lzma86StreamDecoder(const Lzma86StreamDecoder&) = delete;
    Lzma86StreamDecoder& operator=(const Lzma86StreamDecoder&) = delete;

    // Reads the 14-byte header at `header` and prepares decoding into `out`, which holds
    // `outCapacity` bytes. Returns an Lzma86Result; on kLzma86Ok the stream may be fed.
    int start(const unsigned char* header, std::size_t headerLength, unsigned char* out, std::size_t outCapacity);

    // Continues with the stream (the container's bytes after the header): `stream` holds all of it
    // that has arrived so far, `available` bytes, of which the decoder takes what it has not taken
    // yet. `complete` says that no more will come.
    Progress feed(const unsigned char* stream, std::size_t available, bool complete);

    // The declared unpacked size, once started.
    uint64_t declaredSize() const { return m_declared; }
    // An Lzma86Result: kLzma86Ok once done, the reason once failed.
    int result() const { return m_result; }

private:
    Progress fail(int result);
    int refuse(int result); // fail, answering the result code

    lzma_stream m_stream = LZMA_STREAM_INIT;
    bool m_open = false;       // m_stream holds a decoder
    uint64_t m_declared = 0;
    int m_result = 0;
    Progress m_progress = Progress::kFailed;
};

} // namespace vorlap
