#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlap {

// Builds a save file in memory and puts it in place whole (engine::replaceFile): a crash, a full
// disk or a power cut part-way leaves the old file as it was.
class SaveFileWriter {
public:
    // The largest save file: version, block, a 127-byte device id with its length, and the tail.
    static constexpr std::size_t kCapacity = 4 + 2288 + 4 + 127 + 20;

    // Appends a 32-bit integer in the file's byte order (little-endian).
    void putInt32(int32_t value);
    // Appends raw bytes; whatever would go past kCapacity is dropped and marks the writer failed.
    void putBytes(const void* data, std::size_t size);

    // Writes the gathered bytes to `path` as described above. False, with one log line giving the
    // reason, when any step failed; the file at `path` is then as engine::replaceFile leaves it.
    bool commit(const std::string& path) const;

private:
    unsigned char m_bytes[kCapacity];
    std::size_t m_size = 0;
    bool m_overflow = false;
};

} // namespace vorlap
