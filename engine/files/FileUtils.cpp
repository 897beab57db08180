/*
 * Resolves file names against a package root and a list of search paths, and reads whole files
 * into memory. A read first passes through fullPathForFilename, which tries the search paths in
 * order, and getFileData then opens the result read-only; getStringFromFile is built on top of
 * that. One shared instance is created on demand under a global lock, while m_mutex guards the
 * stored folders and search paths.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

namespace engine {

namespace {

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;

std::string withTrailingSlash(std::string folder) {
    // An empty folder stays empty: turning it into "/" would make a relative name absolute.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Only reading modes: a caller's mode must never truncate or create a file.
bool isReadMode(const char* mode) {
    // "r" and "rb" pass; "r+" and "wb" do not.
    return mode[0] == 'r' && std::strpbrk(mode, "+wa") == nullptr;
}

std::string currentFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? std::string("./") : withTrailingSlash(folder.string());
}

} // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::purgeFileUtils() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Pointers obtained from getInstance before this call dangle afterwards.
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils() : m_searchPaths{""}, m_writablePath(currentFolder()) {
    // The last step of initialisation: no flag override.
    m_fileFlag = -1;
}

FileUtils::~FileUtils() = default;

unsigned char* FileUtils::getFileData(const char* path, const char* mode, unsigned long* size) {
    if (size) *size = 0;
    if (!path || !*path) return nullptr;
    if (!mode) mode = "rb";
    if (!isReadMode(mode)) {
        log("FileUtils: refusing to open '%s' with mode '%s': files are only read", path, mode);
        return nullptr;
    }
    const std::string fullPath = fullPathForFilename(path);
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    // Opening a directory for reading succeeds too, so the type is checked here. Asking the
    // descriptor rather than the path makes the answer belong to the file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const auto expected = static_cast<unsigned long>(info.st_size);
    // Exactly the content, no terminator (ASan then catches readers that run past the size);
    // an empty file still gets a one-byte array so that null keeps meaning "unreadable".
    auto* data = new (std::nothrow) unsigned char[expected > 0 ? expected : 1];
    if (!data) {
        ::close(fd);
        return nullptr;
    }
    unsigned long got = 0;
    // read may return less than asked for: 10 bytes may come as 6 and then 4. Bytes added to the
    // file after fstat are not read, since the array was sized from it.
    while (got < expected) {
        const ssize_t n = ::read(fd, data + got, expected - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            delete[] data;
            return nullptr;
        }
        if (n == 0) break; // the file shrank while we read: keep what it held
        got += static_cast<unsigned long>(n);
    }
    ::close(fd);
    if (expected == 0) data[0] = 0;
    if (size) *size = got;
    return data;
}

void FileUtils::set_file_flag(int flag) { m_fileFlag = flag; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths = paths;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setPackageRoot(const std::string& folder) {
    std::string root;
    if (!folder.empty()) {
        std::error_code error;
        const auto absolute = std::filesystem::absolute(folder, error);
        // With "/home" as the current directory, "game/../res" becomes "/home/res/". An absolute
        // root survives a later change of the current directory, while an empty one follows it.
        root = withTrailingSlash((error ? std::filesystem::path(folder) : absolute).lexically_normal().string());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packageRoot = root;
}

std::string FileUtils::getPackageRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packageRoot;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = folder.empty() ? currentFolder() : withTrailingSlash(folder);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || filename[0] == '/') return filename;
    std::string root;
    std::vector<std::string> searchPaths;
    {
        // Copied so that the lock is not held during the file checks below.
        std::lock_guard<std::mutex> lock(m_mutex);
        root = m_packageRoot;
        searchPaths = m_searchPaths;
    }
    for (const auto& searchPath : searchPaths) {
        // With root "/app/" and name "a.png", the search path "res" gives "/app/res/a.png" and
        // "/data" gives "/data/a.png".
        std::string candidate = searchPath.empty() || searchPath[0] != '/' ? root : std::string();
        candidate += withTrailingSlash(searchPath);
        candidate += filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // Callers then use the bare name, so a file under the current directory is still found when no
    // search path has it.
    return filename;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !path.empty() && isRegularFile(fullPathForFilename(path));
}

std::string FileUtils::getStringFromFile(const std::string& path) {
    unsigned long size = 0;
    unsigned char* data = getFileData(path.c_str(), "rb", &size);
    if (!data) return std::string();
    // The array has no terminator, so the length must be passed; zero bytes inside the file are
    // kept.
    std::string text(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return text;
}

} // namespace engine
