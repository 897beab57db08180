// The sprite-frame lists, formats 0 to 3: a list read through the property-list cache (packed or
// plain) with its atlas named by the list, given as a texture and named by the caller; sprites of
// the frames it adds are drawn for a frame, and the list's frames are removed again.
//
// Input: the list file ("frames.plist"). "frames.png" and "atlas.png" (64 × 32) lie beside it.
#include "FuzzSupport.h"
#include "GLStage.h"

#include "Classes/engine_additions/DictionaryCache.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/files/PropertyListReader.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include <string>
#include <vector>

namespace {

engine::Scene* g_scene = nullptr;

void writeAtlas(const std::string& name) {
    std::vector<uint8_t> rgba(64 * 32 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    FUZZ_CHECK(engine::Image::saveRGBAToPNG(fuzz::scratchFolder() + name, rgba.data(), 64, 32, true));
}

// Draws a sprite of each of the first frames the list names (and of their aliases), then removes
// the list's frames.
void drawAndRemove(const std::string& list) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
    engine::Dictionary* parsed = engine::PropertyListReader::dictionaryWithContentsOfFile(list);
    auto* frames = parsed ? dynamic_cast<engine::Dictionary*>(parsed->objectForKey("frames")) : nullptr;
    if (frames) {
        std::size_t drawn = 0;
        for (const std::string& name : frames->allKeys()) {
            if (++drawn > 8) break;
            if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) {
                g_scene->addChild(engine::Sprite::createWithSpriteFrame(frame));
            }
        }
        fuzz::runFrames(1);
        g_scene->removeAllChildren();
    }
    cache->removeSpriteFramesFromFile(list);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    g_scene = fuzz::startGLStage();
    writeAtlas("frames.png");
    writeAtlas("atlas.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::string list = "frames.plist";
    fuzz::writeFile(fuzz::scratchFolder() + list, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();

    // The atlas the list names (or the list's own name with ".png").
    cache->addSpriteFramesWithFile(list);
    drawAndRemove(list);
    // A texture given by the caller, and an atlas named by the caller.
    engine::Texture2D* atlas = engine::TextureCache::sharedTextureCache()->addImage("atlas.png");
    FUZZ_CHECK(atlas != nullptr);
    cache->addSpriteFramesWithFile(list, atlas);
    drawAndRemove(list);
    cache->addSpriteFramesWithFile(list, std::string("atlas.png"));
    drawAndRemove(list);

    // Nothing of this input is kept for the next: the list is read afresh.
    engine::SpriteFrameCache::purgeSharedSpriteFrameCache();
    engine::DictionaryCache::purgeSharedDictionaryCache();
    engine::TextureCache::sharedTextureCache()->removeUnusedTextures();
    fuzz::runFrames(1);
    return 0;
}
