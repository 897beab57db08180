/*
 * Gives fuzz targets a scratch folder, file writing and input splitting, and ends the process
 * through checkFailed when a step fails.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

std::string g_folder;

void removeScratchFolder() {
    std::error_code ignored;
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
}

} // namespace

const std::string& scratchFolder() {
    if (g_folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlap-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
        if (!mkdtemp(pattern.data())) checkFailed("a scratch folder can be made", __FILE__, __LINE__);
        g_folder = pattern + "/";
        std::atexit(removeScratchFolder);
    }
    return g_folder;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, since buffered bytes may fail only when flushed.
    if (!out) checkFailed("the scratch file can be written", __FILE__, __LINE__);
}

std::vector<std::string_view> splitInput(const uint8_t* data, std::size_t size, std::string_view marker,
                                         std::size_t maxParts) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    // Leaves room for the final remainder: with marker "|" and maxParts 2, "a|b|c" gives "a" and
    // "b|c". The parts are views into `data`, which must outlive them.
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = rest.find(marker);
        if (at == std::string_view::npos) break;
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + marker.size());
    }
    parts.push_back(rest);
    return parts;
}

void checkFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::fflush(stderr);
    // abort skips atexit handlers, so the scratch folder remains after a failure.
    std::abort();
}

} // namespace fuzz
