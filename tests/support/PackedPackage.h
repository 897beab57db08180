#pragma once

#include "TempFolder.h"

#include <string>

namespace vorlap_test {

// A package made by the real packer at test time: files are written into a source tree, then
// `vorlap-pack` turns it into the package folder, which becomes the file utilities' package root
// with the search paths "res_en" and "".
class PackedPackage {
public:
    // Writes one file of the source tree.
    void add(const std::string& relativePath, const std::string& content) { m_source.write(relativePath, content); }
    // Writes a solid-colour RGBA PNG into the source tree.
    bool addPng(const std::string& relativePath, int width, int height, unsigned char r, unsigned char g,
                unsigned char b, unsigned char a = 255);
    // The source tree's folder.
    const TempFolder& source() const { return m_source; }
    // Runs the packer; false (with the command in `error`) when it fails.
    bool pack(std::string& error);
    // The package folder (valid after pack).
    std::string root() const { return m_output.at("pkg"); }
    // Absolute path of a file in the package.
    std::string at(const std::string& relativePath) const { return m_output.at("pkg/" + relativePath); }
    // Writes a file straight into the package, bypassing the packer.
    void addUnpacked(const std::string& relativePath, const std::string& content) {
        m_output.write("pkg/" + relativePath, content);
    }

private:
    TempFolder m_source;
    TempFolder m_output;
};

} // namespace vorlap_test
