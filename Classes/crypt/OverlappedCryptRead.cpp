// Deciphering runs at a fixed rate of blocks (each block waits on the one before it), so on a large
// resource it would add a fifth or more to the time of decompressing. Here a helper thread
// deciphers the buffer front to back while this thread decompresses what is already plain.

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/CryptReadSteps.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/Lzma86StreamDecoder.h"
#include "Classes/crypt/ResourceKey.h"
#include "Classes/crypt/XteaChainDecipher.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace vorlap {

namespace {

// Blocks deciphered between two hand-overs: 8 KB, so decompressing starts almost at once.
constexpr uint32_t kBlocksPerPiece = 1024;

// What the deciphering thread has done, shared with the decompressing one.
struct DecipherProgress {
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t plainReady = 0; // bytes of plaintext written so far
    bool finished = false;
    bool succeeded = false;  // the zero tail came out right; valid once finished
};

// Deciphers everything after the head into `plain`. Once the buffer has deciphered, its enciphered
// form is of no more use, so `enciphered` is released at once rather than after decompressing:
// the read holds three copies of the file only while both threads run.
void decipherAll(XteaChainDecipher& decipher, unsigned char* plain, DecipherProgress& progress,
                 unsigned char* enciphered) {
    for (uint32_t block = 1; block < decipher.lastBlock();) {
        const uint32_t end = block + kBlocksPerPiece < decipher.lastBlock() ? block + kBlocksPerPiece : decipher.lastBlock();
        decipher.decipherThrough(end, plain);
        block = end;
        {
            std::lock_guard<std::mutex> lock(progress.mutex);
            progress.plainReady = decipher.plainBytesBefore(end);
        }
        progress.changed.notify_one();
    }
    const bool ok = decipher.finish(plain);
    if (ok) delete[] enciphered;
    {
        std::lock_guard<std::mutex> lock(progress.mutex);
        if (ok) progress.plainReady = decipher.plainLength();
        progress.finished = true;
        progress.succeeded = ok;
    }
    progress.changed.notify_one();
}

// Decompresses the container in `plain` as the deciphering thread fills it. Returns the output
// (declared size + 1 bytes, NUL written) or null when the container does not decode; in both
// cases it returns only after the deciphering has finished.
unsigned char* decompressWhileDeciphering(const unsigned char* plain, uint32_t plainLength, DecipherProgress& progress,
                                          uint64_t& produced) {
    auto waitFor = [&](uint32_t beyond) {
        std::unique_lock<std::mutex> lock(progress.mutex);
        progress.changed.wait(lock, [&] { return progress.plainReady > beyond || progress.finished; });
        return progress.finished && !progress.succeeded ? 0u : progress.plainReady;
    };
    auto waitUntilFinished = [&] {
        std::unique_lock<std::mutex> lock(progress.mutex);
        progress.changed.wait(lock, [&] { return progress.finished; });
    };

    uint32_t ready = waitFor(kLzma86HeaderSize - 1);
    uint64_t declared = 0;
    if (ready < kLzma86HeaderSize || !lzma86UnpackedSize(plain, ready, &declared) ||
        declared > kLzma86MaxUnpackedSize) {
        waitUntilFinished();
        return nullptr;
    }
    auto* out = new (std::nothrow) unsigned char[declared + 1];
    Lzma86StreamDecoder decoder;
    if (!out || decoder.start(plain, ready, out, static_cast<std::size_t>(declared)) != kLzma86Ok) {
        delete[] out;
        waitUntilFinished();
        return nullptr;
    }
    const unsigned char* stream = plain + kLzma86HeaderSize;
    for (;;) {
        const bool complete = ready == plainLength;
        const auto state = decoder.feed(stream, ready - kLzma86HeaderSize, complete);
        if (state != Lzma86StreamDecoder::Progress::kNeedsInput) {
            waitUntilFinished();
            if (state == Lzma86StreamDecoder::Progress::kFailed) break;
            out[declared] = 0;
            produced = declared;
            return out;
        }
        ready = waitFor(ready);
        if (ready == 0) break; // the deciphering failed: whatever was decoded is meaningless
    }
    delete[] out;
    waitUntilFinished();
    return nullptr;
}

} // namespace

bool decipherAndDecompressOverlapped(unsigned char*& data, unsigned long& size) {
    if (size > UINT32_MAX - 8) return false;
    XteaChainDecipher decipher(data, static_cast<uint32_t>(size), resourceKey(), -CXTEA::kRounds);
    if (!decipher.begin()) return false;
    const uint32_t plainLength = decipher.plainLength();
    auto* plain = new (std::nothrow) unsigned char[plainLength + 1];
    if (!plain) return false;
    decipher.writeHead(plain);

    DecipherProgress progress;
    progress.plainReady = decipher.plainBytesBefore(1); // the head, written above
    std::thread helper;
    try {
        helper = std::thread(decipherAll, std::ref(decipher), plain, std::ref(progress), data);
    } catch (const std::system_error&) {
        delete[] plain;
        return false;
    }
    uint64_t produced = 0;
    unsigned char* out = decompressWhileDeciphering(plain, plainLength, progress, produced);
    helper.join();

    if (!progress.succeeded) {
        // As if deciphering had run alone and failed: the buffer stays, decompressing is tried on it.
        delete[] out;
        delete[] plain;
        decompressStep(data, size);
        return true;
    }
    // The helper has released the enciphered buffer.
    if (out) {
        delete[] plain;
        data = out;
        size = static_cast<unsigned long>(produced);
    } else {
        plain[plainLength] = 0;
        data = plain;
        size = plainLength;
    }
    return true;
}

} // namespace vorlap
