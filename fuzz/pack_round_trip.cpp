// The packer and the readers together: a file packed by the project's packer reads back as the
// bytes that went in, whatever they are. A resource file comes back through the crypt read with
// flags 3, an image through the partly enciphered image rule (and decodes to the same pixels as
// the plain image), any other file as it was copied.
//
// Input: one byte that picks the file's name (and so how the packer treats it), then its content.
#include "FuzzSupport.h"

#include "Classes/crypt/ImageFileRule.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "tools/vorlap-pack/FileKind.h"
#include "tools/vorlap-pack/Packer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kNames[] = {"boot.js", "data.plist", "map.tmx", "anim.xml", "tiles.png",
                              "LOGO.PNG", "notes.txt", "blob"};

Bytes readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool startsWithPngSignature(const Bytes& content) {
    static const unsigned char signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return content.size() >= 8 && std::memcmp(content.data(), signature, 8) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return -1;
    const std::string name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    const Bytes content(data + 1, data + size);

    namespace fs = std::filesystem;
    const std::string source = fuzz::scratchFolder() + "source";
    const std::string package = fuzz::scratchFolder() + "package";
    std::error_code ignored;
    fs::remove_all(source, ignored);
    fs::create_directories(source);
    fuzz::writeFile(source + "/" + name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));

    std::ostringstream report;
    std::string error;
    vorlap_pack::Packer packer(report);
    const bool packed = packer.pack(source, package, error);
    const vorlap_pack::FileKind kind = vorlap_pack::fileKindOf(name);
    // The packer refuses only an image that is no PNG.
    FUZZ_CHECK(packed == (kind != vorlap_pack::FileKind::kImage || startsWithPngSignature(content)));
    if (!packed) return 0;

    const std::string packedPath = package + "/" + name;
    switch (kind) {
    case vorlap_pack::FileKind::kResource: {
        unsigned long length = 0;
        unsigned char* read = engine::FileUtils::getInstance()->getCrpytFileData(packedPath.c_str(), "rb", &length, 3);
        FUZZ_CHECK(read != nullptr);
        FUZZ_CHECK(Bytes(read, read + length) == content);
        FUZZ_CHECK(read[length] == 0);
        delete[] read;
        break;
    }
    case vorlap_pack::FileKind::kImage: {
        Bytes file = readWhole(packedPath);
        unsigned long length = file.size();
        auto* bytes = new unsigned char[length];
        std::memcpy(bytes, file.data(), length);
        FUZZ_CHECK(vorlap::applyImageFileRule(bytes, length));
        FUZZ_CHECK(Bytes(bytes, bytes + length) == content);
        delete[] bytes;

        engine::Image* fromPackage = new engine::Image();
        engine::Image* fromContent = new engine::Image();
        const bool decoded = fromPackage->initWithImageFile(packedPath);
        FUZZ_CHECK(decoded == fromContent->initWithImageData(content.data(), content.size()));
        FUZZ_CHECK(fromPackage->getData() == fromContent->getData());
        FUZZ_CHECK(fromPackage->getWidth() == fromContent->getWidth());
        fromPackage->release();
        fromContent->release();
        break;
    }
    case vorlap_pack::FileKind::kCopy: FUZZ_CHECK(readWhole(packedPath) == content); break;
    }
    return 0;
}
