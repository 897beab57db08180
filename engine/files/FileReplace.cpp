#include "engine/files/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Tells apart the temporary files of several saves in one process.
std::atomic<unsigned> g_temporaryCount{0};

std::string failure(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a temporary file beside `path` that no other writer uses: another process's saves carry
// its own process id, and O_EXCL passes over a file an earlier run with the same id left behind.
int createTemporary(const std::string& path, std::string& temporary, std::string& fault) {
    const std::string stem = path + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(g_temporaryCount.fetch_add(1)) + ".new";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) fault = failure("cannot create the new file", errno);
            return fd;
        }
    }
    fault = failure("cannot create the new file", EEXIST);
    return -1;
}

bool syncFolder(const std::string& folder, std::string& fault) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fault = failure("the new file is in place, but its folder cannot be opened to sync it", errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) fault = failure("the new file is in place, but syncing its folder failed", errno);
    ::close(fd);
    return synced;
}

} // namespace

bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& fault) {
    std::string temporary;
    const int fd = createTemporary(path, temporary, fault);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
    if (!ok) fault = failure("writing the new file failed", errno);
    // Without this sync a power cut after the rename can leave the name on an empty file.
    if (ok && ::fsync(fd) != 0) {
        fault = failure("syncing the new file failed", errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        fault = failure("closing the new file failed", errno);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        fault = failure("renaming the new file into place failed", errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return syncFolder(folderOf(path), fault);
}

} // namespace engine
