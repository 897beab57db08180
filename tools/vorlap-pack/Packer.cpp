/*
 * Walks a source folder, encodes or copies its files into a staging folder, and then renames that
 * folder to the output path. The paths are checked before the staging folder is made; after that,
 * an error or exception leads to one cleanup point that deletes it. Failures travel up as a bool
 * with a message in the error string, and the file count is kept in the object for the closing
 * report line.
 */
#include "tools/vorlap-pack/Packer.h"

#include "tools/vorlap-pack/FileKind.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace vorlap_pack {

namespace {

// Gives only the system's reason; the caller adds which file it was. An empty file is a success
// with empty content.
bool readWhole(const fs::path& path, Bytes& content, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool writeWhole(const fs::path& path, const Bytes& content, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    out.close();
    // Checked after the close, because buffered bytes may reach the disk only then. The one test
    // covers a failed open, write or flush.
    if (!out) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// True when `inner` is `outer` or lies inside it (both canonical).
bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin();
    auto i = inner.begin();
    // Compares whole path components, not characters, so /a/bc does not count as inside /a/b.
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Puts the finished staging folder at `output`, swapping out an older package in one step.
bool moveIntoPlace(const fs::path& staging, const fs::path& output, std::string& error) {
    std::error_code ec;
    // Does not follow links, so an output that is a link, even to a folder, is refused below as
    // not being a folder.
    const auto status = fs::symlink_status(output, ec);
    if (!fs::exists(status)) {
        if (::rename(staging.c_str(), output.c_str()) == 0) return true;
        error = "cannot move the package to " + output.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!fs::is_directory(status)) {
        error = output.string() + " exists and is not a folder";
        return false;
    }
    // A plain rename cannot replace a folder that has files in it. The exchange swaps both names
    // atomically, so the output path holds a whole package at every moment.
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, output.c_str(), RENAME_EXCHANGE) != 0) {
        error = "cannot replace " + output.string() + ": " + std::strerror(errno);
        return false;
    }
    // The new package is already in place, so an error while deleting the old one does not fail
    // the pack.
    fs::remove_all(staging, ec); // now the old package
    return true;
}

} // namespace

bool Packer::pack(const std::string& source, const std::string& output, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        error = "cannot read the source folder " + source + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    const fs::path sourceRoot = fs::canonical(source, ec);
    const fs::path outputPath = fs::absolute(output, ec).lexically_normal();
    const fs::path outputParent = outputPath.parent_path();
    fs::create_directories(outputParent, ec);
    if (ec) {
        error = "cannot create " + outputParent.string() + ": " + ec.message();
        return false;
    }
    // Refuses before any file is encoded. moveIntoPlace tests again, since the output may have
    // changed by the time packing ends.
    if (fs::exists(fs::symlink_status(outputPath, ec)) && !fs::is_directory(fs::symlink_status(outputPath, ec))) {
        error = output + " exists and is not a folder";
        return false;
    }
    // The output may not exist yet; the weak form resolves links in the part that does, so that
    // both paths can be compared by component.
    const fs::path outputResolved = fs::weakly_canonical(outputPath, ec);
    // With the source at /w/src, the output /w/src/out would be packed as source by the next run,
    // and the output /w would have its old content, source included, deleted after the swap.
    if (isWithin(outputResolved, sourceRoot) || isWithin(sourceRoot, outputResolved)) {
        error = "the package " + output + " must lie outside the source " + source + " and not contain it";
        return false;
    }

    // An output of /w/pkg stages in /w/.pkg.packing- plus six characters that mkdtemp fills into
    // this string. Staging in the same parent folder lets the final step be a rename, which does
    // not work across file systems.
    std::string pattern = (outputParent / ("." + outputPath.filename().string() + ".packing-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary folder in " + outputParent.string() + ": " + std::strerror(errno);
        return false;
    }
    const fs::path staging = pattern;
    // mkdtemp makes the folder private; the package gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(staging.c_str(), 0777 & ~mask);
    // Starts from zero again, so one Packer can pack several times.
    m_files = 0;
    bool packed = false;
    // Some filesystem calls below throw instead of filling an error code, as does a failed
    // allocation. Catching here makes sure the staging folder is still removed.
    try {
        packed = packTree(sourceRoot, staging, error) && moveIntoPlace(staging, outputPath, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!packed) {
        fs::remove_all(staging, ec);
        return false;
    }
    m_report << "packed " << m_files << " files into " << output << "\n";
    return true;
}

bool Packer::packTree(const std::string& source, const std::string& staging, std::string& error) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // The listing is finished before any file is packed, and increment reports errors through ec
    // where ++ would throw. A listing cut short by an error is discarded below.
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) {
        error = "cannot list " + source + ": " + ec.message();
        return false;
    }
    // Sorted, so every run reports and writes in the same order.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });

    // A folder sorts before its own content, so its target exists by the time its files are
    // written.
    for (const auto& entry : entries) {
        const std::string relative = fs::relative(entry.path(), source).generic_string();
        const fs::path target = fs::path(staging) / relative;
        // is_directory follows links, so a link to a folder gets here too. The iterator does not
        // descend into such links, and without the refusal the content would be missing from the
        // package unnoticed.
        if (entry.is_directory(ec)) {
            if (entry.is_symlink(ec)) {
                error = relative + ": a link to a folder is not packed; copy the folder in";
                return false;
            }
            fs::create_directories(target, ec);
            if (ec) {
                error = "cannot create " + target.string() + ": " + ec.message();
                return false;
            }
            continue;
        }
        if (!entry.is_regular_file(ec)) {
            error = "cannot read " + relative + ": " + (fs::exists(entry.status(ec)) ? "not a regular file" : "broken link");
            return false;
        }
        if (!packFile(entry.path().string(), relative, target.string(), error)) return false;
    }
    return true;
}

// Reads one file whole, encodes it by its kind and writes the result to the target. The encoders
// give only a reason, and the relative path is put in front of it here.
bool Packer::packFile(const std::string& from, const std::string& relative, const std::string& to, std::string& error) {
    Bytes content;
    std::string reason;
    if (!readWhole(from, content, reason)) {
        error = "cannot read " + relative + ": " + reason;
        return false;
    }
    Bytes packed;
    switch (fileKindOf(relative)) {
    case FileKind::kResource: {
        Lzma86Filter filter = Lzma86Filter::kNone;
        if (!encodeResourceFile(content, packed, filter, reason)) {
            error = relative + ": " + reason;
            return false;
        }
        m_report << "resource " << relative << ": " << content.size() << " -> " << packed.size() << " bytes"
                 << (filter == Lzma86Filter::kX86 ? " (x86 filter)" : "") << "\n";
        break;
    }
    case FileKind::kImage: {
        std::size_t prefix = 0;
        if (!encodeImageFile(content, packed, prefix, reason)) {
            error = relative + ": " + reason;
            return false;
        }
        m_report << "image " << relative << ": " << prefix << "-byte enciphered prefix\n";
        break;
    }
    case FileKind::kCopy:
        m_report << "copy " << relative << "\n";
        packed = std::move(content);
        break;
    }
    // The message from writeWhole already names the target, so nothing is added. The file counts
    // only once it is written.
    if (!writeWhole(to, packed, error)) return false;
    ++m_files;
    return true;
}

} // namespace vorlap_pack
