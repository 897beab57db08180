/*
 * Runs the external packer on the source tree and, only if that succeeds, points the shared file
 * utilities at the result. On failure they stay as they were and `error` holds the reason.
 */
#include "PackedPackage.h"

#include "engine/files/FileUtils.h"

#include <cstdlib>

namespace script_test {

bool PackedPackage::pack(std::string& error) {
    const char* binaryDir = std::getenv("VORLAP_BINARY_DIR");
    if (!binaryDir) {
        error = "VORLAP_BINARY_DIR is not set (ctest sets it)";
        return false;
    }
    // Only standard output is discarded, so whatever the packer writes to standard error still
    // shows in the test's output.
    const std::string command = std::string("'") + binaryDir + "/tools/vorlap-pack' '" + m_source.path() + "' '" +
                                m_output.at("pkg") + "' > /dev/null";
    if (std::system(command.c_str()) != 0) {
        error = "the packer failed: " + command;
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(m_output.at("pkg"));
    files->setSearchPaths({"res_en", ""});
    return true;
}

} // namespace script_test
