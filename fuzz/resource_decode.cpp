// The resource cipher and container: one enciphered buffer deciphered, one Lzma86 container
// decoded, the crypt read of a file with flags 0 to 3, and the partly enciphered image rule.
//
// Input: one control byte, then the body.
//   bits 0-1  the crypt read's flags
//   bit 2     the body is plaintext that the target enciphers first with the resource key, so that
//             what comes after the decipher step (or the image prefix) is the fuzzer's own
//   bits 3-4  the reader: 0 the crypt read of a file, 1 the Lzma86 decoder, 2 the image rule,
//             3 the buffer cipher alone
#include "FuzzSupport.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/CryptRead.h"
#include "Classes/crypt/ImageFileRule.h"
#include "Classes/crypt/Lzma86Decoder.h"
#include "Classes/crypt/ResourceDecode.h"
#include "Classes/crypt/ResourceKey.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The enciphered buffer of `plain` under the resource key.
Bytes encipher(const Bytes& plain) {
    Bytes out(vorlap::CXTEA::GetSafeEncryptOutBufferLength(static_cast<uint32_t>(plain.size())));
    const uint32_t length = vorlap::CXTEA::Encrypt(plain.data(), static_cast<uint32_t>(plain.size()), out.data(),
                                           static_cast<uint32_t>(out.size()), vorlap::resourceKey());
    out.resize(length);
    return out;
}

// The container decoded into an array of exactly the declared size, so that a write past it is
// caught; false when it does not decode.
bool decodeContainer(const Bytes& in, Bytes& out) {
    uint64_t declared = 0;
    if (!vorlap::lzma86UnpackedSize(in.data(), in.size(), &declared) || declared > vorlap::kLzma86MaxUnpackedSize)
        return false;
    std::unique_ptr<unsigned char[]> exact(new unsigned char[declared ? declared : 1]);
    std::size_t length = static_cast<std::size_t>(declared);
    const int result = vorlap::lzma86Decode(exact.get(), &length, in.data(), in.size());
    if (result != vorlap::kLzma86Ok) return false;
    FUZZ_CHECK(length == declared);
    out.assign(exact.get(), exact.get() + length);
    // One byte less room than declared is refused, never overrun.
    if (declared > 0) {
        std::size_t less = static_cast<std::size_t>(declared - 1);
        std::unique_ptr<unsigned char[]> small(new unsigned char[less ? less : 1]);
        FUZZ_CHECK(vorlap::lzma86Decode(small.get(), &less, in.data(), in.size()) == vorlap::kLzma86ErrorOutputEof);
    }
    return true;
}

void cryptRead(const Bytes& plain, const Bytes& file, int flags, bool enciphered) {
    const std::string path = fuzz::scratchFolder() + "resource.bin";
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    unsigned long size = 0;
    unsigned char* data = engine::FileUtils::getInstance()->getCrpytFileData(path.c_str(), "rb", &size, flags);
    FUZZ_CHECK(data != nullptr);
    const Bytes got(data, data + size);

    // What the steps must give, worked out step by step with the decoders alone.
    Bytes want = file;
    bool terminated = false;
    if (flags & vorlap::kCryptReadDecipher) {
        Bytes deciphered(vorlap::CXTEA::GetSafeDecryptOutBufferLength(static_cast<uint32_t>(file.size())));
        unsigned long length = deciphered.size();
        if (vorlap::decrypt(deciphered.data(), &length, file.data(), file.size()) == 0) {
            deciphered.resize(length);
            want = deciphered;
            terminated = true;
        }
        if (enciphered) FUZZ_CHECK(terminated && want == plain);
    }
    Bytes decoded;
    if ((flags & vorlap::kCryptReadDecompress) && decodeContainer(want, decoded)) {
        want = decoded;
        terminated = true;
    }
    FUZZ_CHECK(got == want);
    if (terminated) FUZZ_CHECK(data[size] == 0);
    delete[] data;
}

void imageRule(const Bytes& plain, const Bytes& file, bool enciphered) {
    unsigned long size = file.size();
    auto* data = new unsigned char[size ? size : 1];
    if (size) std::memcpy(data, file.data(), size);
    const bool kept = vorlap::applyImageFileRule(data, size);
    FUZZ_CHECK(kept == (data != nullptr));
    if (enciphered) {
        // A prefix made as the packer makes it comes back as the image it was cut from.
        FUZZ_CHECK(kept);
        FUZZ_CHECK(Bytes(data, data + size) == plain);
    }
    delete[] data;
}

// An image file as the packer lays it out: the 2-byte header, the enciphered first bytes, the
// rest plain.
Bytes prefixedImage(const Bytes& image) {
    const std::size_t head = std::min<std::size_t>(image.size(), 992);
    const Bytes prefix = encipher(Bytes(image.begin(), image.begin() + static_cast<long>(head)));
    Bytes file = {static_cast<unsigned char>(prefix.size() >> 8), static_cast<unsigned char>(prefix.size())};
    file.insert(file.end(), prefix.begin(), prefix.end());
    file.insert(file.end(), image.begin() + static_cast<long>(head), image.end());
    return file;
}

void cipherAlone(const Bytes& plain, const Bytes& file, bool enciphered) {
    const uint32_t capacity = vorlap::CXTEA::GetSafeDecryptOutBufferLength(static_cast<uint32_t>(file.size()));
    std::unique_ptr<unsigned char[]> out(new unsigned char[capacity ? capacity : 1]);
    unsigned long length = capacity;
    const int result = vorlap::decrypt(out.get(), &length, file.data(), file.size());
    if (enciphered) {
        FUZZ_CHECK(result == 0);
        FUZZ_CHECK(Bytes(out.get(), out.get() + length) == plain);
    } else if (result == 0) {
        FUZZ_CHECK(length + 8 < file.size() + 1);
    }
    // The same buffer into a capacity one byte short of its plaintext is refused.
    if (result == 0 && length > 0) {
        std::unique_ptr<unsigned char[]> shortOut(new unsigned char[length - 1 ? length - 1 : 1]);
        FUZZ_CHECK(vorlap::CXTEA::Decrypt(file.data(), static_cast<uint32_t>(file.size()), shortOut.get(),
                                  static_cast<uint32_t>(length - 1), vorlap::resourceKey()) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return -1;
    const unsigned control = data[0];
    const int flags = static_cast<int>(control & 3);
    const bool enciphered = (control & 4) != 0;
    const unsigned reader = (control >> 3) & 3;
    const Bytes body(data + 1, data + size);
    if (enciphered && body.empty()) return -1;

    switch (reader) {
    case 0: cryptRead(body, enciphered ? encipher(body) : body, flags, enciphered); break;
    case 1: {
        Bytes decoded;
        decodeContainer(body, decoded);
        break;
    }
    case 2: imageRule(body, enciphered ? prefixedImage(body) : body, enciphered); break;
    default: cipherAlone(body, enciphered ? encipher(body) : body, enciphered); break;
    }
    return 0;
}
