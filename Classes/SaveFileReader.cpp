/*
 * Reads a save file through a descriptor that the object owns, keeping its own length and position
 * instead of the kernel's file offset. A successful open sets all three. readInt32 goes through
 * readBytes, which moves the position by the bytes it really got.
 */
#include "Classes/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vorlap {

SaveFileReader::~SaveFileReader() {
    if (m_fd >= 0) ::close(m_fd);
}

bool SaveFileReader::open(const std::string& path) {
    // Non-blocking, so that a FIFO in place of the file cannot hang the game; regular files only.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // The old file is let go only once the new one has passed both checks, so a failed open leaves
    // the earlier file readable at its position.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    m_length = static_cast<int64_t>(info.st_size);
    m_position = 0;
    return true;
}

std::size_t SaveFileReader::readBytes(void* out, std::size_t size) {
    if (m_fd < 0 || m_position < 0 || m_position >= m_length) return 0;
    const auto available = static_cast<uint64_t>(m_length - m_position);
    if (size > available) size = static_cast<std::size_t>(available);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(m_fd, static_cast<char*>(out) + done, size - done, static_cast<off_t>(m_position));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
        m_position += got;
    }
    return done;
}

bool SaveFileReader::readInt32(int32_t& out) {
    // With length 10 and position 8, two bytes remain: the position becomes 10 and the call fails.
    if (m_length - m_position < 4) {
        m_position = m_length;
        return false;
    }
    int32_t value = 0;
    if (readBytes(&value, sizeof value) != sizeof value) return false;
    out = value;
    return true;
}

} // namespace vorlap
