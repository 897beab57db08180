#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Where the engine finds its files: the package root (the folder the search paths start from),
// the search paths, and the writable folder for saves and user defaults. A singleton; the render
// thread configures it at start-up and the image-loading thread may read files beside it.
class FileUtils {
public:
    // The file utilities, created on first use.
    static FileUtils* getInstance();
    // Destroys the file utilities; the next getInstance starts afresh.
    static void purgeFileUtils();

    virtual ~FileUtils();

    // The whole file in a new[] array that the caller releases with delete[], or null when it
    // cannot be read (missing, not a regular file, or a mode that is not a read mode). `path` is
    // resolved by fullPathForFilename. *size (when given) gets the length in bytes, 0 on failure.
    // An empty file gives a one-byte array holding 0 and a size of 0.
    virtual unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);
    // The crypt read: getFileData, then by `flags` (or the file-flag override when it is not -1)
    // decipher (2) and Lzma86 decompression (1). Each step that succeeds leaves its output with a
    // NUL after it that *size does not count; failed steps are silent and change nothing. Null for
    // an unreadable file, with *size as getFileData left it. *size may be absent.
    virtual unsigned char* getCrpytFileData(const char* path, const char* mode, unsigned long* size, int flags);

    // The file-flag override: while it is not -1 the crypt read uses it in place of the callers'
    // flags. It is -1 after initialisation.
    void set_file_flag(int flag);

    // Replaces the search paths, tried in order; "" is the package root itself. A relative path
    // is taken under the package root, an absolute one as it is.
    void setSearchPaths(const std::vector<std::string>& paths);
    // The search paths as given; [""] after initialisation.
    std::vector<std::string> getSearchPaths() const;

    // The folder the search paths start from, as an absolute path ending with "/"; "" (the
    // default) means the current directory.
    void setPackageRoot(const std::string& folder);
    std::string getPackageRoot() const;

    // The folder for the game's own files (save file, user defaults, screenshots); stored ending
    // with "/". The default is the current directory.
    void setWritablePath(const std::string& folder);
    // The writable folder, ending with "/".
    std::string getWritablePath() const;

    // A path that starts with "/" is returned as it is. Any other name is looked up under the
    // package root in each search path in order, and the first regular file found wins; a name
    // found nowhere resolves to itself.
    std::string fullPathForFilename(const std::string& filename) const;
    // True when `path`, resolved as by fullPathForFilename, names a regular file.
    bool isFileExist(const std::string& path) const;
    // The whole file as text, read plain (no crypt read); "" when it cannot be read.
    std::string getStringFromFile(const std::string& path);

protected:
    FileUtils();

private:
    mutable std::mutex m_mutex; // guards the three paths below
    std::string m_packageRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    int m_fileFlag; // the crypt read's flag override, -1 for none
};

} // namespace engine
