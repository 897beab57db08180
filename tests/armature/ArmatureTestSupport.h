#pragma once

#include "PackedPackage.h"

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Scene;
} // namespace engine

namespace armature_test {

// The hero fixture: a 64x32 atlas whose sub-textures are solid colours, its sprite-frame list and
// an armature data file. Sub-textures (pixels, from the top left):
//   body    (0, 0)  16x16 red        arm     (16, 0) 16x8 green     arm_up (32, 0) 16x8 blue
//   sword   (0, 16)  8x16 yellow     veil    (16,16) 16x16 magenta at alpha 191
//   cutout  (32,16) 16x16 cyan, left half transparent
// Armatures: hero (body, and arm on it: listed child first), sword (blade), rider (a bone showing
// the child armature horse), horse (one bone), tower (four levels: b0 > b1 > b2 > b3).
extern const char* const kHeroImage;   // "hero/hero.png"
extern const char* const kHeroList;    // "hero/hero.plist"
extern const char* const kHeroData;    // "hero/hero.xml"
std::string heroDataFile();
std::string heroFrameList();
std::vector<uint8_t> heroAtlasPixels(); // 64 x 32 RGBA, straight alpha
constexpr int kAtlasWidth = 64, kAtlasHeight = 32;

// An RGBA pixel read back from the screen.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")"; }
inline constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255};

// A director on the virtual clock at 60 frames a second, the engine log collected, and a
// package made by the real packer that becomes the file utilities' package root. Every armature
// registry, the batches and the director end with the test.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the package source (before packPackage).
    void addFile(const std::string& path, const std::string& content) { m_package.add(path, content); }
    // Writes the hero atlas, frame list and data file into the package source.
    void addHeroFiles();
    // Packs the source and makes the package the package root.
    void packPackage();
    // True when a log line contains `text`.
    bool logged(const std::string& text) const;
    const std::vector<std::string>& logLines() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Drains the autorelease pool, as the end of a frame does.
    static void endFrame();

private:
    vorlap_test::PackedPackage m_package;
    std::vector<std::string> m_log;
};

// ArmatureTest drawing into the shared GL view (320x240, design resolution the same), with a
// running scene whose layer `layer` is registered with the batch-node manager as "main".
class ArmatureGLTest : public ArmatureTest {
protected:
    void SetUp() override;
    // Registers the hero data file with the data manager (frames and atlas included).
    void loadHero();
    // Runs `count` frames of the director's main loop (which draws).
    static void runFrames(int count);
    // The screen pixel at a design point (origin bottom left).
    static Pixel pixelAt(float x, float y);
    // Draw calls of the last drawn frame.
    static unsigned drawCalls();

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

} // namespace armature_test
