#pragma once

#include <string>

namespace vorlap_pack {

// What the packer does with one file of the source tree.
enum class FileKind {
    kResource, // scripts, property lists, tile maps, XML data: enciphered Lzma86 (flags 3)
    kImage,    // PNG: enciphered prefix
    kCopy,     // everything else, as it is
};

// The kind of a file by its path relative to the source root ('/' separated). Extensions are
// matched without regard to case, as the engine's loaders do.
FileKind fileKindOf(const std::string& relativePath);

} // namespace vorlap_pack
