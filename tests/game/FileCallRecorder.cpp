#include "tests/game/FileCallRecorder.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>

namespace vorlap::test {
namespace {

struct Recording {
    std::mutex mutex;
    bool on = false;
    std::string folder;     // canonical, without a trailing "/"
    std::string givenFolder;  // as the test named it, without a trailing "/"
    std::vector<FileCall> calls;
    int fileSyncError = 0;
    int folderSyncError = 0;
};

Recording& recording() {
    static Recording* r = new Recording;  // never destroyed: calls may come during the exit
    return *r;
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// `path` relative to the watched folder, or "" when it lies elsewhere.
std::string relative(const Recording& r, const std::string& path) {
    // Both spellings are needed: a descriptor's path comes back resolved from /proc, while rename
    // gets the path as its caller wrote it.
    for (const std::string* folder : {&r.folder, &r.givenFolder}) {
        if (path == *folder) return ".";
        // The "/" check keeps neighbours out: with folder "/tmp/a", "/tmp/a/x" gives "x" but
        // "/tmp/ab/x" does not match.
        if (path.size() > folder->size() && path.compare(0, folder->size(), *folder) == 0 && path[folder->size()] == '/')
            return path.substr(folder->size() + 1);
    }
    return "";
}

std::string pathOfDescriptor(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    // readlink adds no ending null, so the length must come from n. A failed lookup gives "",
    // which counts as outside the folder.
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

FileCallRecorder::FileCallRecorder(const std::string& folder) {
    Recording& r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    char canonical[PATH_MAX];
    r.givenFolder = withoutTrailingSlash(folder);
    // realpath fails for a folder that does not exist yet; the given name then serves for both
    // spellings.
    r.folder = ::realpath(folder.c_str(), canonical) ? std::string(canonical) : r.givenFolder;
    r.calls.clear();
    r.fileSyncError = r.folderSyncError = 0;
    r.on = true;
}

FileCallRecorder::~FileCallRecorder() {
    Recording& r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.on = false;
    r.fileSyncError = r.folderSyncError = 0;
}

std::vector<FileCall> FileCallRecorder::calls() const {
    Recording& r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.calls;
}

void FileCallRecorder::failFileSync(int error) {
    std::lock_guard<std::mutex> lock(recording().mutex);
    recording().fileSyncError = error;
}

void FileCallRecorder::failFolderSync(int error) {
    std::lock_guard<std::mutex> lock(recording().mutex);
    recording().folderSyncError = error;
}

std::ostream& operator<<(std::ostream& out, const FileCall& call) {
    static const char* const kNames[] = {"write", "fsync", "rename"};
    out << kNames[call.kind] << "(" << call.path;
    if (call.kind == FileCall::Rename) out << " -> " << call.to;
    return out << ")";
}

} // namespace vorlap::test

using vorlap::test::FileCall;

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = vorlap::test::real<ssize_t (*)(int, const void*, size_t)>("write");
    auto& r = vorlap::test::recording();
    if (r.on) {
        std::lock_guard<std::mutex> lock(r.mutex);
        const std::string path = vorlap::test::relative(r, vorlap::test::pathOfDescriptor(fd));
        // Only neighbouring repeats merge: write a, write a, fsync a, write a is kept as Write,
        // Sync, Write.
        if (!path.empty() && (r.calls.empty() || !(r.calls.back() == FileCall{FileCall::Write, path, ""})))
            r.calls.push_back({FileCall::Write, path, ""});
    }
    return next(fd, data, size);
}

extern "C" int fsync(int fd) {
    static const auto next = vorlap::test::real<int (*)(int)>("fsync");
    auto& r = vorlap::test::recording();
    if (r.on) {
        std::lock_guard<std::mutex> lock(r.mutex);
        const std::string path = vorlap::test::relative(r, vorlap::test::pathOfDescriptor(fd));
        if (!path.empty()) {
            // Noted before the outcome is known, so an fsync that is made to fail appears in the
            // list too.
            r.calls.push_back({FileCall::Sync, path, ""});
            struct stat info {};
            const int error = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? r.folderSyncError : r.fileSyncError;
            // A failure set by the test returns here without reaching the real fsync.
            if (error != 0) {
                errno = error;
                return -1;
            }
        }
    }
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = vorlap::test::real<int (*)(const char*, const char*)>("rename");
    auto& r = vorlap::test::recording();
    if (r.on) {
        std::lock_guard<std::mutex> lock(r.mutex);
        const std::string source = vorlap::test::relative(r, from);
        // A move out of the folder is kept with an empty new name; a move into it from elsewhere
        // is not recorded.
        if (!source.empty()) r.calls.push_back({FileCall::Rename, source, vorlap::test::relative(r, to)});
    }
    return next(from, to);
}
