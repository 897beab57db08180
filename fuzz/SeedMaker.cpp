// Writes the seeds of the two targets whose inputs start with a control byte (resource_decode and
// pack_round_trip) from plain source files, with the packer's own encoders: each file as a packed
// resource or image, as a bare Lzma86 container, as one enciphered buffer, and as plain content for
// the targets to encipher themselves.
//
//   fuzz-seed-maker RESOURCE_DIR ROUND_TRIP_DIR FILE...
#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceKey.h"
#include "tools/vorlap-pack/FileKind.h"
#include "tools/vorlap-pack/Lzma86Encoder.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vorlap_pack::Bytes;
namespace fs = std::filesystem;

// The control bytes of resource_decode: the crypt read's flags in bits 0-1, "encipher the body
// first" in bit 2, the reader in bits 3-4.
constexpr unsigned char kCryptRead = 0x00, kDecoder = 0x08, kImageRule = 0x10, kCipher = 0x18, kEncipher = 0x04;

bool write(const fs::path& path, unsigned char control, const Bytes& body) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(control));
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    return static_cast<bool>(out);
}

Bytes encipher(const Bytes& plain) {
    Bytes out(vorlap::CXTEA::GetSafeEncryptOutBufferLength(static_cast<uint32_t>(plain.size())));
    out.resize(vorlap::CXTEA::Encrypt(plain.data(), static_cast<uint32_t>(plain.size()), out.data(),
                                      static_cast<uint32_t>(out.size()), vorlap::resourceKey()));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_DIR ROUND_TRIP_DIR FILE...\n", argv[0]);
        return 2;
    }
    const fs::path resourceDir = argv[1], roundTripDir = argv[2];
    fs::create_directories(resourceDir);
    fs::create_directories(roundTripDir);
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = std::to_string(i - 2) + "-" + fs::path(argv[i]).filename().string();
        const vorlap_pack::FileKind kind = vorlap_pack::fileKindOf(name);
        std::string error;
        // The names of pack_round_trip, by index: a script, a property list, a map, XML data, an image.
        unsigned char nameIndex = 6;
        if (kind == vorlap_pack::FileKind::kImage) {
            Bytes file;
            std::size_t prefix = 0;
            if (!vorlap_pack::encodeImageFile(content, file, prefix, error)) {
                std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
                ok = false;
                continue;
            }
            ok &= write(resourceDir / (name + ".packed"), kImageRule, file);
            ok &= write(resourceDir / (name + ".plain"), kImageRule | kEncipher, content);
            nameIndex = 4;
        } else {
            Bytes file, container;
            vorlap_pack::Lzma86Filter filter{};
            if (!vorlap_pack::encodeResourceFile(content, file, filter, error) ||
                !vorlap_pack::lzma86EncodeSmallest(content, container, error)) {
                std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
                ok = false;
                continue;
            }
            ok &= write(resourceDir / (name + ".packed"), kCryptRead | 3, file);
            ok &= write(resourceDir / (name + ".lzma86"), kDecoder, container);
            ok &= write(resourceDir / (name + ".flags1"), kCryptRead | 1, container);
            ok &= write(resourceDir / (name + ".flags3-plain"), kCryptRead | kEncipher | 3, container);
            ok &= write(resourceDir / (name + ".xtea"), kCipher, encipher(content));
            const std::string extension = fs::path(name).extension().string();
            nameIndex = extension == ".js" ? 0 : extension == ".plist" ? 1 : extension == ".tmx" ? 2 : extension == ".xml" ? 3 : 6;
        }
        ok &= write(roundTripDir / name, nameIndex, content);
    }
    return ok ? 0 : 1;
}
