#include "Classes/BootScriptOutcome.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/script/ScriptHost.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vorlap {

namespace {

bool g_failed = false;

// Where a relative name was looked for: "res_en/ and the package root /pkg/".
std::string searchedPlaces(const engine::FileUtils& files) {
    std::string places;
    const std::vector<std::string> paths = files.getSearchPaths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) places += i + 1 == paths.size() ? " and " : ", ";
        places += paths[i].empty() ? "the package root " + files.getPackageRoot() : paths[i] + "/";
    }
    return places;
}

// The loader gives no reason for a file it could not read; this finds it, or says nothing when
// the file was read (its errors are reported already).
void tellWhyTheFileWasNotRead(const std::string& path) {
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        if (path[0] == '/')
            engine::log("boot: the boot script %s does not exist", path.c_str());
        else
            engine::log("boot: the boot script %s is missing from the package (looked in %s)", path.c_str(),
                        searchedPlaces(files).c_str());
        return;
    }
    const std::string fullPath = files.fullPathForFilename(path);
    const int fd = open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        engine::log("boot: the boot script %s cannot be read: %s", fullPath.c_str(), std::strerror(errno));
        return;
    }
    close(fd);
}

} // namespace

void noteBootScriptRun(const std::string& path, bool ran) {
    if (ran || engine::ScriptHost::scriptsStopped()) return;
    g_failed = true;
    if (!path.empty()) tellWhyTheFileWasNotRead(path);
}

bool bootScriptFailed() { return g_failed; }

} // namespace vorlap
