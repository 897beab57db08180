// One frame of a tile map drawn on a 1280 × 720 screen (design 1137 × 640), in ms, against the
// map's size: 40 × 20, 500 × 50, 2000 × 200 and 2000 × 2000 cells of 32 × 32 pixels, every cell
// filled. The map scrolls a pixel left each frame, as a runner's floor does, and every size shows
// the same pixels. The peer is the 40 × 20 map, which the screen shows almost whole, drawn in turn
// with the measured map in the same loop: a frame of a larger map should cost no more than that.
// A second figure: a frame after one cell changed, beside the same map's frame with nothing changed.
// A third: the 2000 × 200 map at a quarter of its size, turned about the screen's centre, beside the
// same map unturned at the same size, in turn; with the quads each submits. A fourth: a 1000 × 1000
// map squashed to a line (x scale 0), beside the same scene with the map hidden.

#include "FigureReporter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "BenchScreen.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <GLES2/gl2.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 32;
constexpr int kScroll = 4 * kTile; // the map moves left over 4 tiles, then starts again

std::filesystem::path g_folder;

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

// The gid of column x, row y counted from the bottom: the same pattern in every map, so the
// screen shows the same tiles whatever the map's size.
uint32_t gidAt(int x, int rowFromBottom) { return 1 + static_cast<uint32_t>(x * 7 + rowFromBottom * 3) % 16; }

// Writes a width × height map of one full layer as a package's resource; its path, or "".
std::string writeMap(int width, int height) {
    std::vector<uint8_t> cells;
    cells.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift = 0; shift < 32; shift += 8) cells.push_back((gidAt(x, height - 1 - y) >> shift) & 0xFF);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(cells.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, cells.data(), static_cast<uLong>(cells.size())) != Z_OK) return "";
    packed.resize(packedSize);
    const std::string text =
        "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
        std::to_string(height) + "\" tilewidth=\"32\" tileheight=\"32\">\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\">\n"
        "  <image source=\"tiles.png\" width=\"128\" height=\"128\"/>\n </tileset>\n"
        " <layer name=\"floor\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
        "\"><data encoding=\"base64\" compression=\"zlib\">" + base64(packed) + "</data></layer>\n</map>\n";
    vorlap_pack::Bytes file;
    vorlap_pack::Lzma86Filter filter;
    std::string error;
    if (!vorlap_pack::encodeResourceFile(vorlap_pack::Bytes(text.begin(), text.end()), file, filter, error)) return "";
    const std::string path = (g_folder / ("map" + std::to_string(width) + "x" + std::to_string(height) + ".tmx")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

// A 128 × 128 tile set of 16 tiles, each of its own colour.
void writeTileSet() {
    std::vector<uint8_t> rgba(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int tile = (y / kTile) * 4 + x / kTile;
            uint8_t* p = &rgba[static_cast<std::size_t>(y * 128 + x) * 4];
            p[0] = static_cast<uint8_t>(tile * 15), p[1] = static_cast<uint8_t>(255 - tile * 13);
            p[2] = static_cast<uint8_t>((x + y) & 0xFF), p[3] = 255;
        }
    }
    engine::Image::saveRGBAToPNG((g_folder / "tiles.png").string(), rgba.data(), 128, 128, true);
}

using Clock = std::chrono::steady_clock;

// One frame with only `shown` of the scene's maps visible, scrolled to `frame`; its seconds.
double timedFrame(engine::Director* director, engine::TileMap* shown, engine::TileMap* hidden, int frame) {
    shown->setVisible(true);
    hidden->setVisible(false);
    shown->setPosition(-static_cast<float>(frame % kScroll), 0);
    const Clock::time_point start = Clock::now();
    director->mainLoop();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames of a width × height map and of the peer in turn, in one loop and one scene (the other
// map hidden). With `changeCells` the peer is the same map and the measured frame first changes a
// cell on screen, as the floor builder does.
void runFrames(benchmark::State& state, bool changeCells) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const std::string path = writeMap(width, height);
    const std::string peerPath = changeCells ? path : writeMap(40, 20);
    engine::Director* director = vorlap_bench::startScreen();
    engine::TileMap* map = path.empty() ? nullptr : engine::TileMap::create(path);
    engine::TileMap* peer = peerPath.empty() ? nullptr : engine::TileMap::create(peerPath);
    if (!map || !peer) {
        state.SkipWithError("the map cannot be read");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(map);
    scene->addChild(peer);
    director->runWithScene(scene);
    timedFrame(director, map, peer, 0);
    timedFrame(director, peer, map, 0);
    engine::TileLayer* layer = map->getLayer("floor");
    double mapSeconds = 0, peerSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        if (changeCells) layer->setTileGID(gidAt(frame, 3), 10 + frame % 8, height - 4);
        const double seconds = timedFrame(director, map, peer, frame);
        state.SetIterationTime(seconds);
        mapSeconds += seconds;
        peerSeconds += timedFrame(director, peer, map, frame);
        ++frame;
    }
    state.counters["draw_calls"] = engine::QuadBatcher::shared()->drawCallsLastFrame();
    state.counters["peer_ms"] = peerSeconds * 1e3 / frame;
    state.counters["ratio"] = mapSeconds / peerSeconds;
    engine::Director::purgeDirector();
    engine::PoolManager::instance().currentPool().clear();
}

// One frame of `map` turned by `degrees` about the screen's centre and scrolled to `frame`; its
// seconds, and the quads it drew.
double timedTurnedFrame(engine::Director* director, engine::TileMap* map, float degrees, int frame,
                        double* quads) {
    const engine::Size screen = director->getWinSize();
    map->setRotation(degrees);
    map->setPosition(screen.width / 2 - static_cast<float>(frame % kScroll), screen.height / 2);
    const Clock::time_point start = Clock::now();
    director->mainLoop();
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    *quads += static_cast<double>(engine::QuadBatcher::shared()->quadsLastFrame());
    return seconds;
}

// A width × height map alone in the running scene of a new screen; null, with the benchmark
// skipped, when the map cannot be read.
engine::TileMap* showMap(int width, int height, benchmark::State& state) {
    const std::string path = writeMap(width, height);
    engine::Director* director = vorlap_bench::startScreen();
    engine::TileMap* map = path.empty() ? nullptr : engine::TileMap::create(path);
    if (!map) {
        state.SkipWithError("the map cannot be read");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(map);
    director->runWithScene(scene);
    return map;
}

// Frames of the 2000 × 200 map at a quarter of its size turned by state.range(0) degrees, and of
// the same map unturned, in turn; the screen lies well inside the map either way.
void BM_TileMapFrameTurned(benchmark::State& state) {
    const float degrees = static_cast<float>(state.range(0));
    engine::TileMap* map = showMap(2000, 200, state);
    if (!map) return;
    engine::Director* director = engine::Director::getInstance();
    map->setAnchorPoint(engine::Point(0.5f, 0.5f));
    map->setScale(0.25f);
    double quads = 0, peerQuads = 0, warmQuads = 0;
    timedTurnedFrame(director, map, degrees, 0, &warmQuads);
    // Untimed: the most quads that any angle in steps of 5 degrees submits, against unturned.
    double unturned = 0, worstRatio = 0;
    timedTurnedFrame(director, map, 0, 0, &unturned);
    for (int angle = 5; angle < 360; angle += 5) {
        double turned = 0;
        timedTurnedFrame(director, map, static_cast<float>(angle), 0, &turned);
        worstRatio = std::max(worstRatio, turned / unturned);
    }
    double mapSeconds = 0, peerSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        const double seconds = timedTurnedFrame(director, map, degrees, frame, &quads);
        state.SetIterationTime(seconds);
        mapSeconds += seconds;
        peerSeconds += timedTurnedFrame(director, map, 0, frame, &peerQuads);
        ++frame;
    }
    state.counters["quads"] = quads / frame;
    state.counters["peer_quads"] = peerQuads / frame;
    state.counters["worst_quads_ratio"] = worstRatio;
    state.counters["peer_ms"] = peerSeconds * 1e3 / frame;
    state.counters["ratio"] = mapSeconds / peerSeconds;
    engine::Director::purgeDirector();
    engine::PoolManager::instance().currentPool().clear();
}
BENCHMARK(BM_TileMapFrameTurned)->Arg(30)->Arg(45)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames of a 1000 × 1000 map with an x scale of 0, and of the same scene with the map hidden, in
// turn: a layer that covers no pixel should cost what no layer costs.
void BM_TileMapFrameAtScaleZero(benchmark::State& state) {
    engine::TileMap* map = showMap(1000, 1000, state);
    if (!map) return;
    engine::Director* director = engine::Director::getInstance();
    map->setScaleX(0);
    const auto timed = [&](bool shown) {
        map->setVisible(shown);
        const Clock::time_point start = Clock::now();
        director->mainLoop();
        glFinish();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    timed(true);
    timed(false);
    double mapSeconds = 0, peerSeconds = 0, quads = 0;
    int frame = 0;
    for (auto _ : state) {
        const double seconds = timed(true);
        quads += static_cast<double>(engine::QuadBatcher::shared()->quadsLastFrame());
        state.SetIterationTime(seconds);
        mapSeconds += seconds;
        peerSeconds += timed(false);
        ++frame;
    }
    state.counters["quads"] = quads / frame;
    state.counters["peer_ms"] = peerSeconds * 1e3 / frame;
    state.counters["ratio"] = mapSeconds / peerSeconds;
    engine::Director::purgeDirector();
    engine::PoolManager::instance().currentPool().clear();
}
BENCHMARK(BM_TileMapFrameAtScaleZero)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TileMapFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_TileMapFrame)
    ->Args({40, 20})
    ->Args({500, 50})
    ->Args({2000, 200})
    ->Args({2000, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TileMapFrameAfterACellChanged(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_TileMapFrameAfterACellChanged)->Args({2000, 200})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    g_folder = std::filesystem::temp_directory_path() / "bench-tile-layer";
    std::filesystem::create_directories(g_folder);
    writeTileSet();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto line = [&](const char* what, const std::string& name, const char* peer, double target) {
        const double ms = reporter.seconds(name) * 1e3;
        if (ms <= 0) return;
        const double ratio = reporter.counter(name, "ratio");
        std::printf("%s: %.3f ms | peer, %s, in turn: %.3f ms | ratio %.2fx", what, ms, peer,
                    reporter.counter(name, "peer_ms"), ratio);
        if (target > 0) std::printf(" (target at most %.2fx: %s)", target, ratio <= target ? "met" : "missed");
        std::printf("\n");
    };
    for (const char* size : {"40/20", "500/50", "2000/200", "2000/2000"}) {
        const std::string what = std::string("a frame of a ") + size + " map";
        line(what.c_str(), std::string("BM_TileMapFrame/") + size, "the 40/20 map",
             std::string(size) == "2000/200" ? 1.2 : 0);
    }
    line("a frame of the 2000/200 map after a cell changed", "BM_TileMapFrameAfterACellChanged/2000/200",
         "the same map, nothing changed", 0);
    for (const char* degrees : {"30", "45"}) {
        const std::string name = std::string("BM_TileMapFrameTurned/") + degrees;
        const std::string what = std::string("a frame of the 2000/200 map at scale 0.25, turned ") + degrees + " degrees";
        line(what.c_str(), name, "the same map unturned at scale 0.25", 0);
        if (reporter.seconds(name) > 0)
            std::printf("  quads a frame: %.0f | unturned: %.0f | ratio %.3fx\n", reporter.counter(name, "quads"),
                        reporter.counter(name, "peer_quads"),
                        reporter.counter(name, "quads") / reporter.counter(name, "peer_quads"));
    }
    if (reporter.seconds("BM_TileMapFrameTurned/30") > 0) {
        std::printf("  turned by any multiple of 5 degrees: at most %.3fx the unturned quads\n",
                    reporter.counter("BM_TileMapFrameTurned/30", "worst_quads_ratio"));
    }
    line("a frame of a 1000/1000 map at x scale 0", "BM_TileMapFrameAtScaleZero", "the same scene, the map hidden", 0);
    if (reporter.seconds("BM_TileMapFrameAtScaleZero") > 0)
        std::printf("  quads a frame: %.0f\n", reporter.counter("BM_TileMapFrameAtScaleZero", "quads"));
    engine::GLView::purgeSharedOpenGLView();
    engine::FileUtils::purgeFileUtils();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(g_folder);
    benchmark::Shutdown();
    return 0;
}
