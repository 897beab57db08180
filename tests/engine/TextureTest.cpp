/*
 * Writes small PNG files into the test's folder, loads them through Image and TextureCache, and
 * checks the pixels, cache entries, log lines and callbacks that result. The enciphered files are
 * made from plain ones: writePattern saves a picture, readFile takes its bytes back and
 * encipherPrefix turns them into the form the loader has to undo. Asynchronous loads deliver their
 * callbacks while frames run, so the tests that wait for one keep calling runFrames until
 * pendingAsyncLoads falls to 0.
 */
#include "GLTestSupport.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceKey.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <fstream>
#include <iterator>

using namespace engine;
using enginetest::GLTest;

namespace {

class TextureTest : public GLTest {
protected:
    std::vector<unsigned char> readFile(const std::string& name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        // A file that cannot be opened yields an empty vector, not an error.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The partly enciphered form of a PNG: a 2-byte header with the enciphered prefix's length,
    // the first `plainPrefix` bytes enciphered with the resource key, the rest as it was.
    std::vector<unsigned char> encipherPrefix(const std::vector<unsigned char>& png, uint32_t plainPrefix) {
        EXPECT_GT(png.size(), plainPrefix);
        // EXPECT_GT records a failure but carries on, so this return keeps Encrypt from reading
        // past the end of a short file.
        if (png.size() <= plainPrefix) return png;
        std::vector<unsigned char> enciphered(vorlap::CXTEA::GetSafeEncryptOutBufferLength(plainPrefix));
        // The cipher's output can be longer than its input, so the buffer is sized by the cipher's
        // own bound and only the n bytes it reports are kept.
        const uint32_t n = vorlap::CXTEA::Encrypt(png.data(), plainPrefix, enciphered.data(),
                                                  static_cast<uint32_t>(enciphered.size()), vorlap::resourceKey());
        std::vector<unsigned char> file(2 + n);
        // The length is stored high byte first in ten bits: n = 300 gives the bytes 1 and 44. An n
        // above 1023 would lose its upper bits here.
        file[0] = static_cast<unsigned char>((n >> 8) & 3);
        file[1] = static_cast<unsigned char>(n & 0xFF);
        std::copy(enciphered.begin(), enciphered.begin() + n, file.begin() + 2);
        file.insert(file.end(), png.begin() + plainPrefix, png.end());
        return file;
    }
    // A 6x6 image with a different colour in every pixel.
    void writePattern(const std::string& name) {
        std::vector<uint8_t> rgba(6 * 6 * 4);
        for (std::size_t i = 0; i < 36; ++i) {
            // With i up to 35 nothing wraps: red runs from 0 to 245, green from 255 down to 80,
            // blue from 0 to 105. Red alone already tells the pixels apart.
            rgba[i * 4] = static_cast<uint8_t>(i * 7), rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 5);
            rgba[i * 4 + 2] = static_cast<uint8_t>(i * 3), rgba[i * 4 + 3] = 255;
        }
        writeRgbaPng(name, rgba.data(), 6, 6);
    }
};

TEST_F(TextureTest, PlainAndPartlyEncipheredImagesDecodeIntoTheSamePixels) {
    writePattern("plain.png");
    // 40 bytes take in the PNG signature (8), the whole IHDR chunk (25) and the first 7 bytes
    // after it, so the file cannot be recognised as a PNG before it is deciphered.
    writeFile("secret.png", encipherPrefix(readFile("plain.png"), 40));
    auto* plain = new Image();
    auto* secret = new Image();
    ASSERT_TRUE(plain->initWithImageFile("plain.png"));
    ASSERT_TRUE(secret->initWithImageFile("secret.png"));
    EXPECT_EQ(plain->getData(), secret->getData());
    // The loading thread's form reads the same.
    auto* threaded = new Image();
    // This form is given the full path, where initWithImageFile took the bare name.
    ASSERT_TRUE(threaded->initWithImageFileThreadSafe(folder + "/secret.png"));
    EXPECT_EQ(plain->getData(), threaded->getData());
    // Each image was made with new, so the test holds a reference that it must drop itself.
    for (Image* image : {plain, secret, threaded}) image->release();
    // A name that does not say PNG skips the rule: the enciphered bytes are no image.
    writeFile("secret.bin", readFile("secret.png"));
    auto* unnamed = new Image();
    EXPECT_FALSE(unnamed->initWithImageFile("secret.bin"));
    unnamed->release();
}

TEST_F(TextureTest, AnImageThatFailsIsNotCachedAndLoadsOnceMended) {
    writePattern("plain.png");
    std::vector<unsigned char> bad = encipherPrefix(readFile("plain.png"), 40);
    // 3 * 256 + 255 = 1023. With the 2-byte header such a file would need at least 1025 bytes,
    // which is what the next assertion rules out.
    bad[1] = 0xFF, bad[0] = 3; // claims a 1023-byte prefix the file does not hold
    ASSERT_LT(bad.size(), 1025u);
    writeFile("logo.png", bad);
    TextureCache* cache = TextureCache::sharedTextureCache();
    EXPECT_EQ(cache->addImage("logo.png"), nullptr);
    EXPECT_EQ(cache->count(), 0u);
    // The same name is written again with good contents. Had the failure left an entry behind, the
    // next addImage could not return a texture read from the mended file.
    writeFile("logo.png", encipherPrefix(readFile("plain.png"), 40));
    Texture2D* texture = cache->addImage("logo.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(cache->addImage(folder + "/logo.png"), texture); // cached by full path
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
}

TEST_F(TextureTest, ARefusedImageIsLoggedWithLibpngsReason) {
    std::vector<std::string> lines;
    // The sink holds `lines` by reference, so it must be replaced before this function returns.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    writePattern("plain.png");
    const std::vector<unsigned char> png = readFile("plain.png");
    std::vector<unsigned char> badCrc = png;
    // Signature 8, chunk length 4, chunk type 4 and IHDR data 13 make 29, so this index is the
    // first of the four CRC bytes.
    badCrc[29] ^= 0xFF; // the image header's CRC
    writeFile("bad-crc.png", badCrc);
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the IDAT chunk's 4-byte
    // CRC and the last 4 bytes of its data.
    writeFile("truncated.png", std::vector<unsigned char>(png.begin(), png.end() - 20)); // inside the image data
    TextureCache* cache = TextureCache::sharedTextureCache();
    EXPECT_EQ(cache->addImage("bad-crc.png"), nullptr);
    EXPECT_EQ(cache->addImage("truncated.png"), nullptr);
    // The loading thread's refusals are logged with their reason too, by full path.
    bool called = false;
    // `called` becomes true only if the callback runs and is handed a null texture, so one flag
    // checks both.
    cache->addImageAsync("bad-crc.png", [&](Texture2D* texture) { called = texture == nullptr; });
    Director::getInstance()->runWithScene(Scene::create());
    // The frame limit makes a load that never finishes fail the test instead of hanging it. The 1
    // ms sleep gives the loading thread time to work between frames.
    for (int frame = 0; frame < 20000 && cache->pendingAsyncLoads() > 0; ++frame) {
        runFrames(1);
        if (cache->pendingAsyncLoads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    setLogSink(LogSink());
    EXPECT_TRUE(called);
    // ElementsAre also fixes the order and the number of lines: the two direct loads first, under
    // the names they were given, then the asynchronous one.
    EXPECT_THAT(lines, ::testing::ElementsAre("TextureCache: cannot load bad-crc.png: IHDR: CRC error",
                                              ::testing::StartsWith("TextureCache: cannot load truncated.png: cut short: "
                                                                    "the IDAT chunk at byte"),
                                              "TextureCache: cannot load " + folder + "/bad-crc.png: IHDR: CRC error"));
}

TEST_F(TextureTest, UnusedTexturesGoAndUsedOnesStay) {
    TextureCache* cache = TextureCache::sharedTextureCache();
    Texture2D* kept = cache->addImage(writePng("kept.png", 2, 2, 1, 2, 3));
    cache->addImage(writePng("dropped.png", 2, 2, 1, 2, 3));
    // The cache holds one reference and this adds a second. That second one is what keeps the
    // texture through removeUnusedTextures, and it is the one left after removeAllTextures.
    kept->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->textureForKey("kept.png"), kept);
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}

TEST_F(TextureTest, AsynchronousLoadsCallBackOnTheRenderThreadInAFrame) {
    struct Receiver : Ref {
        void loaded(Ref* texture) {
            ++calls;
            // A null texture casts to null, so `calls` is needed to tell a failed load from no
            // callback at all.
            got = dynamic_cast<Texture2D*>(texture);
        }
        int calls = 0;
        Texture2D* got = nullptr;
    };
    writePattern("plain.png");
    writeFile("secret.png", encipherPrefix(readFile("plain.png"), 50));
    Director::getInstance()->runWithScene(Scene::create());
    TextureCache* cache = TextureCache::sharedTextureCache();
    auto* receiver = new Receiver();
    // The cast turns a Receiver member pointer into one on its base Ref, which is valid because
    // the target passed beside it really is a Receiver.
    cache->addImageAsync("secret.png", receiver, static_cast<SEL_TextureLoaded>(&Receiver::loaded));
    // A marker that is never dereferenced. It differs from null, so finding null at the end proves
    // that the callback ran.
    Texture2D* missingResult = reinterpret_cast<Texture2D*>(1);
    cache->addImageAsync("missing.png", [&](Texture2D* t) { missingResult = t; });
    EXPECT_EQ(receiver->retainCount(), 2u); // held until the callback
    EXPECT_EQ(receiver->calls, 0);          // never before a frame
    for (int frame = 0; frame < 20000 && cache->pendingAsyncLoads() > 0; ++frame) {
        runFrames(1);
        if (cache->pendingAsyncLoads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(receiver->calls, 1);
    ASSERT_NE(receiver->got, nullptr);
    EXPECT_EQ(receiver->got, cache->textureForKey("secret.png"));
    EXPECT_EQ(missingResult, nullptr);
    EXPECT_EQ(receiver->retainCount(), 1u);
    // A cached image calls back at once.
    cache->addImageAsync("secret.png", receiver, static_cast<SEL_TextureLoaded>(&Receiver::loaded));
    EXPECT_EQ(receiver->calls, 2);
    receiver->release();
}

TEST_F(TextureTest, PurgingTheCacheWithLoadsInFlightReleasesTheirTargets) {
    auto* target = new Ref();
    writePattern("plain.png");
    TextureCache* cache = TextureCache::sharedTextureCache();
    for (int i = 0; i < 20; ++i) cache->addImageAsync("plain.png", target, nullptr);
    // No frame runs between the requests and the purge, so the purge itself has to give back
    // whatever the pending loads hold on the target. The count must return to the 1 that new gave
    // it.
    TextureCache::purgeSharedTextureCache();
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

} // namespace
