// The map-file parser: a map file read through the XML parser's crypt read, with an external tile
// set in a file of its own and layer data in any of the format's encodings; a map that reads is
// then built with its layer nodes and drawn for a frame on the surfaceless GL view, and read again
// without layer nodes for its layer descriptions.
//
// Input: the map file ("map.tmx"), optionally followed by "\n--tsx--\n" and the tile-set file
// ("set.tsx"). Both may be packed or plain. "tiles.png", a 64 × 32 image of two 32 × 32 tiles, lies
// beside them.
#include "FuzzSupport.h"
#include "GLStage.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TmxParser.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

engine::Scene* g_scene = nullptr;

void writeTileImage() {
    std::vector<uint8_t> rgba(64 * 32 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const bool left = (i / 4) % 64 < 32;
        rgba[i] = left ? 255 : 0, rgba[i + 1] = 0, rgba[i + 2] = left ? 0 : 255, rgba[i + 3] = 255;
    }
    FUZZ_CHECK(engine::Image::saveRGBAToPNG(fuzz::scratchFolder() + "tiles.png", rgba.data(), 64, 32, true));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    g_scene = fuzz::startGLStage();
    writeTileImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::vector<std::string_view> files = fuzz::splitInput(data, size, "\n--tsx--\n", 2);
    const std::string folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + "map.tmx", files[0]);
    if (files.size() > 1) fuzz::writeFile(folder + "set.tsx", files[1]);
    else std::remove((folder + "set.tsx").c_str());

    if (engine::TileMap* map = engine::TileMap::create("map.tmx")) {
        g_scene->addChild(map);
        fuzz::runFrames(1);
        g_scene->removeChild(map, true);
    }
    if (engine::TileMap* map = engine::TileMap::create2("map.tmx")) {
        // The layer descriptions of the first names a map may hold.
        for (const char* name : {"floor", "floor2", "layer", ""}) map->getTiles2(name);
    }
    fuzz::runFrames(1);
    // Images a map names (other than the tile image) are not kept from one input to the next.
    engine::TextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
