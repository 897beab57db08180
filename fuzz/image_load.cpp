// The image loader: a file whose name says PNG goes through the partly enciphered image rule and
// then the PNG decoder, on the render thread's road (initWithImageFile) and on the loading
// thread's (initWithImageFileThreadSafe); the same bytes are also decoded as an image in memory.
//
// Input: the file's bytes, a packed image or a plain PNG.
#include "FuzzSupport.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <string>

namespace {

// A decoded image holds width × height RGBA pixels within the loader's bounds; a refused one holds
// nothing.
void checkDecoded(const engine::Image& image, bool decoded) {
    if (!decoded) {
        FUZZ_CHECK(image.getData().empty());
        return;
    }
    FUZZ_CHECK(image.getWidth() > 0 && image.getWidth() <= engine::Image::kMaxSide);
    FUZZ_CHECK(image.getHeight() > 0 && image.getHeight() <= engine::Image::kMaxSide);
    FUZZ_CHECK(image.getData().size() ==
               static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight()) * 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return -1;
    const std::string path = fuzz::scratchFolder() + "image.png";
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    auto* fromFile = new engine::Image();
    checkDecoded(*fromFile, fromFile->initWithImageFile(path));
    auto* onLoader = new engine::Image();
    const bool loaded = onLoader->initWithImageFileThreadSafe(path);
    checkDecoded(*onLoader, loaded);
    // Both roads read the same file alike.
    FUZZ_CHECK(onLoader->getData() == fromFile->getData());

    auto* inMemory = new engine::Image();
    checkDecoded(*inMemory, inMemory->initWithImageData(data, size));

    fromFile->release();
    onLoader->release();
    inMemory->release();
    return 0;
}
