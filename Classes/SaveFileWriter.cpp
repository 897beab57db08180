#include "Classes/SaveFileWriter.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorlap {

namespace {

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void SaveFileWriter::putInt32(int32_t value) { putBytes(&value, sizeof value); }

void SaveFileWriter::putBytes(const void* data, std::size_t size) {
    if (size > kCapacity - m_size) {
        m_overflow = true;
        size = kCapacity - m_size;
    }
    std::memcpy(m_bytes + m_size, data, size);
    m_size += size;
}

bool SaveFileWriter::commit(const std::string& path) const {
    if (m_overflow || path.empty()) return false;
    const std::string temporary = path + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, m_bytes, m_size);
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        engine::log("save file %s not written: %s", path.c_str(), std::strerror(error));
    }
    return ok;
}

} // namespace vorlap
