#pragma once

#include <string>
#include <vector>

namespace vorlap::test {

// One call a saver made on a file of the watched folder. Paths are relative to that folder, "."
// being the folder itself.
struct FileCall {
    enum Kind { Write, Sync, Rename } kind;
    std::string path;
    std::string to;  // Rename only: the new name

    bool operator==(const FileCall& other) const {
        return kind == other.kind && path == other.path && to == other.to;
    }
};

// Records write, fsync and rename calls on files in one folder while it lives, and can make the
// fsync of a file or of the folder fail. The test program defines those three functions itself
// (FileCallRecorder.cpp); the savers are linked into it statically, so their calls bind to them.
class FileCallRecorder {
public:
    explicit FileCallRecorder(const std::string& folder);
    ~FileCallRecorder();
    FileCallRecorder(const FileCallRecorder&) = delete;
    FileCallRecorder& operator=(const FileCallRecorder&) = delete;

    // The calls so far, in order, with a run of writes to one file kept as one Write.
    std::vector<FileCall> calls() const;
    // From now on every fsync of a regular file of the folder, or of the folder, fails with `error`.
    void failFileSync(int error);
    void failFolderSync(int error);
};

std::ostream& operator<<(std::ostream& out, const FileCall& call);

} // namespace vorlap::test
