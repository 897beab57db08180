#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlap {

// Reads a save file by position. It never reads past the file's end: what the file does not hold
// is reported as missing, so the caller keeps its old value.
class SaveFileReader {
public:
    SaveFileReader() = default;
    ~SaveFileReader();
    SaveFileReader(const SaveFileReader&) = delete;
    SaveFileReader& operator=(const SaveFileReader&) = delete;

    // Opens a regular file for reading; false when there is none or it cannot be read.
    bool open(const std::string& path);

    // Length of the open file in bytes.
    int64_t length() const { return m_length; }
    // Where the next read starts, in bytes from the start.
    int64_t position() const { return m_position; }
    void seek(int64_t position) { m_position = position; }

    // Reads up to `size` bytes at the position into `out` and advances; returns the count read,
    // fewer at the end of the file.
    std::size_t readBytes(void* out, std::size_t size);
    // Reads a whole 32-bit integer; false (out untouched, position at the end) when the file holds
    // fewer than four more bytes.
    bool readInt32(int32_t& out);

private:
    int m_fd = -1;
    int64_t m_length = 0;
    int64_t m_position = 0;
};

} // namespace vorlap
