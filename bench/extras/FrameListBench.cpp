// A sprite-frame list of 400 frames, enciphered and compressed as the package ships it, added a
// second time after its frames were removed from the sprite-frame cache: through the property-list
// cache (the parsed list is kept) beside the same add with that cache emptied first (the list is
// deciphered, decompressed and parsed again each time).

#include "FigureReporter.h"

#include "Classes/engine_additions/DictionaryCache.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The grid in frameList() and the 320x320 atlas are laid out for this number: 20 frames a row, 20
// rows. Frame 400 would start at y = 320, below the image.
constexpr int kFrames = 400;

std::string frameList() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (int i = 0; i < kFrames; ++i) {
        // Frames fill the atlas row by row in 16-pixel cells. Frame 27 is in column 7 of row 1, so
        // x is 112 and y is 16.
        const int x = (i % 20) * 16, y = (i / 20) * 16;
        text += "<key>frame_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                "," + std::to_string(y) + "},{16,16}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
                "<false/><key>sourceColorRect</key><string>{{0,0},{16,16}}</string><key>sourceSize</key>"
                "<string>{16,16}</string></dict>\n";
    }
    // The texture name given here must stay the same as the file name that writePackage() saves
    // the atlas under.
    return text + "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>atlas.png</string></dict>\n</dict></plist>\n";
}

// A package folder holding the enciphered list and its 320x320 atlas; empty on failure.
std::string writePackage(std::string& error) {
    char pattern[] = "/tmp/bench-frame-lists-XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "no temporary folder";
        return std::string();
    }
    const std::string folder = pattern;
    const std::string text = frameList();
    vorlap_pack::Bytes file;
    vorlap_pack::Lzma86Filter filter;
    if (!vorlap_pack::encodeResourceFile(vorlap_pack::Bytes(text.begin(), text.end()), file, filter, error))
        return std::string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // list is complete on disk before anything opens it.
    std::ofstream(folder + "/frames.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // The atlas is a flat fill, since the benchmark draws nothing; only its size has to suit the
    // frame rectangles.
    std::vector<uint8_t> rgba(320 * 320 * 4, 200);
    engine::Image::saveRGBAToPNG(folder + "/atlas.png", rgba.data(), 320, 320, true);
    return folder;
}

void addListAgain(benchmark::State& state, bool keepParsedList) {
    std::string error;
    const std::string folder = writePackage(error);
    if (folder.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(640, 480);
    view->setDesignResolutionSize(640, 480, engine::kResolutionNoBorder);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The new folder becomes the package root, so the bare name "frames.plist" can be used below.
    files->setPackageRoot(folder);
    files->setSearchPaths({""});
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::sharedSpriteFrameCache();
    // This untimed add puts the parsed list into the property-list cache, so even the first timed
    // add finds it there when the list is kept. The count check then stops a list that failed to
    // load from passing as a very fast one.
    frames->addSpriteFramesWithFile("frames.plist");
    if (frames->count() != static_cast<std::size_t>(kFrames)) state.SkipWithError("the list did not load");
    for (auto _ : state) {
        // Removing the frames and emptying the cache are preparation, so the clock is stopped for
        // them. Both modes pause and resume alike, so the cost of doing so falls on each side.
        state.PauseTiming();
        frames->removeSpriteFrames(); // the frames go; the list stays in the property-list cache
        if (!keepParsedList) engine::DictionaryCache::purgeSharedDictionaryCache();
        state.ResumeTiming();
        frames->addSpriteFramesWithFile("frames.plist");
    }
    // Frames are removed at the start of an iteration, not at its end, so those of the last timed
    // add are still present and must number 400 again.
    if (frames->count() != static_cast<std::size_t>(kFrames)) state.SkipWithError("the second add lost frames");
    state.SetItemsProcessed(state.iterations() * kFrames);
    // Each call makes a folder of its own, so the director and the file utilities that worked with
    // it are dropped before it is deleted. The shared GL view is left for main() to purge.
    engine::Director::purgeDirector();
    engine::FileUtils::purgeFileUtils();
    std::filesystem::remove_all(folder);
}

void BM_ListAddedAgainFromTheCache(benchmark::State& state) { addListAgain(state, true); }
BENCHMARK(BM_ListAddedAgainFromTheCache)->Unit(benchmark::kMicrosecond);

void BM_ListReadAndParsedAgain(benchmark::State& state) { addListAgain(state, false); }
BENCHMARK(BM_ListReadAndParsedAgain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered benchmarks exactly, as the times are looked up by them.
    // The factor 1e6 turns seconds into the microseconds named beside it.
    reporter.printBeside("400-frame list added again from the property-list cache", "BM_ListAddedAgainFromTheCache",
                         "read, deciphered, decompressed and parsed again", "BM_ListReadAndParsedAgain", "us", 1e6);
    engine::GLView::purgeSharedOpenGLView();
    benchmark::Shutdown();
    return 0;
}
