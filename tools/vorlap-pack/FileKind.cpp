#include "tools/vorlap-pack/FileKind.h"

#include <algorithm>
#include <cctype>

namespace vorlap_pack {

namespace {

std::string lowerExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

FileKind fileKindOf(const std::string& relativePath) {
    const std::string extension = lowerExtension(relativePath);
    // Scripts (a .plist under js_c/ or js/ is a script too, and is read the same way), property
    // lists, tile maps and XML data all go through the crypt read with flags 3.
    for (const char* resource : {".js", ".jsc", ".plist", ".tmx", ".xml"}) {
        if (extension == resource) return FileKind::kResource;
    }
    if (extension == ".png") return FileKind::kImage;
    return FileKind::kCopy;
}

} // namespace vorlap_pack
