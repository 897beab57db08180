#pragma once

#include <ostream>
#include <string>

namespace vorlap_pack {

// Turns a source tree into a package: resource files enciphered and compressed, PNG images with
// an enciphered prefix, everything else copied. The package is built in a temporary folder beside
// the output and moved into place only when every file succeeded, so a failure never leaves a
// partial package and an older package at the output stays until the new one is whole.
class Packer {
public:
    // `report` receives one line per file.
    explicit Packer(std::ostream& report) : m_report(report) {}

    // Packs `source` into `output`. False with `error` saying what failed and where.
    bool pack(const std::string& source, const std::string& output, std::string& error);

private:
    bool packTree(const std::string& source, const std::string& staging, std::string& error);
    bool packFile(const std::string& from, const std::string& relative, const std::string& to, std::string& error);

    std::ostream& m_report;
    std::size_t m_files = 0; // files packed so far
};

} // namespace vorlap_pack
