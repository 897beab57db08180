// One frame with 1,000 sprites of one texture (one draw call), beside the peer: the same frame
// with the sprites alternating between two textures (a draw call each).

#include "FigureReporter.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLView.h"
#include "BenchScreen.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 1000;

std::string writeImage(const std::string& folder, const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // Each step fills one four-byte pixel. The alpha of 200 leaves the sprites partly see-through.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 200;
    const std::string path = folder + "/" + name;
    engine::Image::saveRGBAToPNG(path, rgba.data(), 16, 16, true);
    return path;
}

void runFrames(benchmark::State& state, bool alternate) {
    char pattern[] = "/tmp/bench-sprites-XXXXXX";
    // mkdtemp replaces the X's in the pattern itself, which is why it is a writable array. A
    // failure returns before the engine is started, so nothing has to be torn down.
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    engine::Director* director = vorlap_bench::startScreen();
    // Both images are written in either mode, which keeps the set-up alike; the index below
    // decides whether the second one is used.
    const std::string images[2] = {writeImage(folder, "a.png", 255, 0, 0), writeImage(folder, "b.png", 0, 0, 255)};
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(images[alternate ? i % 2 : 0]);
        // The strides scatter the sprites the same way in both modes. For i = 31 the position is
        // (10, 363), and since 37 and 1137 share no factor, no two of the 1,000 sprites get the
        // same x.
        sprite->setPosition(static_cast<float>((i * 37) % 1137), static_cast<float>((i * 53) % 640));
        sprite->setRotation(static_cast<float>(i % 360));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // One frame runs before timing starts, which keeps the first frame's one-off work out of the
    // figure.
    director->mainLoop();
    for (auto _ : state) {
        director->mainLoop();
        // Waits until GL has finished the frame, so the time covers the drawing and not just the
        // queuing of commands.
        glFinish();
    }
    state.counters["draw_calls"] = engine::QuadBatcher::shared()->drawCallsLastFrame();
    // The library may call this function several times while it looks for a suitable iteration
    // count, so each call must clean up for the next. The GL view stays and is purged once in
    // main().
    engine::Director::purgeDirector();
    engine::FileUtils::purgeFileUtils();
    std::filesystem::remove_all(folder);
}

void BM_FrameOneTexture(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_FrameOneTexture)->Unit(benchmark::kMillisecond);

void BM_FrameAlternatingTextures(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_FrameAlternatingTextures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("1,000 sprites of one texture", "BM_FrameOneTexture", "alternating textures",
                         "BM_FrameAlternatingTextures");
    engine::GLView::purgeSharedOpenGLView();
    benchmark::Shutdown();
    return 0;
}
