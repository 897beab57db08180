/*
 * Writes test files into a temporary source tree, has the real packer turn that tree into a
 * package, and points the shared file utilities at it once packing has succeeded.
 */
#include "PackedPackage.h"

#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vorlap_test {

bool PackedPackage::addPng(const std::string& relativePath, int width, int height, unsigned char r,
                           unsigned char g, unsigned char b, unsigned char a) {
    // Four bytes per pixel, so 2 by 3 pixels take 24; each side is widened first, so the product
    // is not computed in int.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    const std::string path = m_source.at(relativePath);
    // The PNG writer gets a bare path, so the folders that TempFolder::write would make are made
    // here.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return engine::Image::saveRGBAToPNG(path, rgba.data(), width, height, true);
}

bool PackedPackage::pack(std::string& error) {
    const char* binaryDir = std::getenv("VORLAP_BINARY_DIR");
    if (!binaryDir) {
        error = "VORLAP_BINARY_DIR is not set (ctest sets it)";
        return false;
    }
    const std::string command =
        std::string("'") + binaryDir + "/tools/vorlap-pack' '" + m_source.path() + "' '" + root() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) {
        error = "the packer failed: " + command;
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(root());
    files->setSearchPaths({"res_en", ""});
    return true;
}

} // namespace vorlap_test
