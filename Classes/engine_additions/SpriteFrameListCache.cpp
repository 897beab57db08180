// The sprite-frame cache reads its lists through the property-list cache, so each list is
// deciphered, decompressed and parsed once while it stays cached.
#include "Classes/engine_additions/DictionaryCache.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyListReader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The list `plist` from the property-list cache, else read through the engine's dictionary reader
// and stored there; null (with a log line) when it cannot be read.
Dictionary* cachedList(const std::string& plist) {
    DictionaryCache* cache = DictionaryCache::sharedDictionaryCache();
    if (Dictionary* list = cache->dictionaryForKey(plist.c_str())) return list;
    // Autoreleased: the cache's reference is the one that stays.
    Dictionary* list = PropertyListReader::dictionaryWithContentsOfFile(FileUtils::getInstance()->fullPathForFilename(plist));
    if (!list) {
        log("SpriteFrameCache: cannot read the frame list %s", plist.c_str());
        return nullptr;
    }
    cache->addDictionary(plist.c_str(), list);
    return list;
}

} // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (plist.empty() || m_loadedLists.count(plist)) return;
    // A list still cached from an earlier add (its frames since removed, or its atlas missing
    // then) is added from the cached copy rather than skipped.
    Dictionary* list = cachedList(plist);
    if (!list) return;
    const std::string atlas = atlasPathFor(plist, list);
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(atlas);
    if (!texture) {
        log("SpriteFrameCache: cannot load the atlas %s of %s", atlas.c_str(), plist.c_str());
        return;
    }
    addSpriteFramesWithDictionary(list, texture);
    m_loadedLists.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (plist.empty() || !texture) return;
    if (Dictionary* list = cachedList(plist)) addSpriteFramesWithDictionary(list, texture);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    m_loadedLists.erase(plist);
    if (plist.empty()) return;
    DictionaryCache* cache = DictionaryCache::sharedDictionaryCache();
    Dictionary* list = cache->dictionaryForKey(plist.c_str());
    if (list) {
        list->retain(); // the cache lets go of it below
        cache->removeDictionaryForKey(plist.c_str());
    } else {
        list = PropertyListReader::dictionaryWithContentsOfFile(FileUtils::getInstance()->fullPathForFilename(plist));
        if (!list) return;
        list->retain();
    }
    if (auto* frames = dynamic_cast<Dictionary*>(list->objectForKey("frames")))
        for (const std::string& name : frames->allKeys()) removeSpriteFrameByName(name);
    list->release();
}

} // namespace engine
