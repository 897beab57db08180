#pragma once

#include "TempFolder.h"

#include <string>

namespace script_test {

// A package made by the packer at test time: files are written into a source tree, then the
// packer turns it into the package folder, which becomes the file utilities' package root with
// the search paths "res_en" and "".
class PackedPackage {
public:
    // Writes one file of the source tree.
    void add(const std::string& relativePath, const std::string& content) { m_source.write(relativePath, content); }
    // The source tree's folder, for files written by other means (images).
    const TempFolder& source() const { return m_source; }
    // Runs the packer; false (with the command in `error`) when it fails.
    bool pack(std::string& error);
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

} // namespace script_test
