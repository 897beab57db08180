// The cache of parsed property lists that the sprite-frame cache reads its lists through.
#include "Classes/engine_additions/DictionaryCache.h"

#include "engine/base/Dictionary.h"
#include "engine/files/FileUtils.h"

#include <vector>

namespace engine {

namespace {
DictionaryCache* g_sharedCache = nullptr;
}

DictionaryCache* DictionaryCache::sharedDictionaryCache() {
    // Creation takes no lock, which is why the cache must stay on one thread.
    if (!g_sharedCache) g_sharedCache = new DictionaryCache();
    return g_sharedCache;
}

void DictionaryCache::purgeSharedDictionaryCache() {
    // The global is cleared before the release, so a request for the shared cache during
    // destruction cannot get the dying one.
    DictionaryCache* cache = g_sharedCache;
    g_sharedCache = nullptr;
    safeRelease(cache);
}

DictionaryCache::DictionaryCache() : m_cache(new Dictionary()) {}

DictionaryCache::~DictionaryCache() { m_cache->release(); }

// An empty result means "no key"; the callers test for it before touching the map.
std::string DictionaryCache::keyFor(const char* name) {
    if (!name || !*name) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Dictionary* DictionaryCache::addDictionary(const char* name, Dictionary* dictionary) {
    const std::string key = keyFor(name);
    if (key.empty() || !dictionary) return nullptr;
    // The first entry for a path wins. After a second add with another dictionary, the returned
    // pointer is not the one that dictionaryForKey() finds.
    if (!m_cache->objectForKey(key)) m_cache->setObject(dictionary, key);
    return dictionary;
}

Dictionary* DictionaryCache::dictionaryForKey(const char* name) const {
    const std::string key = keyFor(name);
    // The cast holds because addDictionary() is the only place that stores into m_cache, and it
    // takes nothing but dictionaries.
    return key.empty() ? nullptr : static_cast<Dictionary*>(m_cache->objectForKey(key));
}

void DictionaryCache::removeDictionaryForKey(const char* name) {
    const std::string key = keyFor(name);
    if (!key.empty()) m_cache->removeObjectForKey(key);
}

void DictionaryCache::removeDictionary(Dictionary* dictionary) {
    if (!dictionary) return;
    // One dictionary may sit under several paths. Matches are by pointer, not content, and are
    // gathered first so that the map does not change during the search.
    std::vector<std::string> holding;
    for (const std::string& key : m_cache->allKeys())
        if (m_cache->objectForKey(key) == dictionary) holding.push_back(key);
    for (const std::string& key : holding) m_cache->removeObjectForKey(key);
}

void DictionaryCache::removeAllDictionarys() { m_cache->removeAllObjects(); }

void DictionaryCache::removeUnusedDictionarys() {
    std::vector<std::string> unused;
    // A count of 1 is the cache's own reference. A dictionary that is also in a live snapshot, or
    // cached under two paths, counts higher and stays.
    for (const std::string& key : m_cache->allKeys())
        if (m_cache->objectForKey(key)->retainCount() == 1) unused.push_back(key);
    for (const std::string& key : unused) m_cache->removeObjectForKey(key);
}

Dictionary* DictionaryCache::snapshotDictionarys() const {
    auto* snapshot = new Dictionary();
    // The dictionaries are shared, not copied: later removals from the cache leave the snapshot's
    // entries in place, but a change inside a dictionary shows in both.
    for (const std::string& key : m_cache->allKeys()) snapshot->setObject(m_cache->objectForKey(key), key);
    return snapshot;
}

std::string DictionaryCache::description() const {
    return "DictionaryCache: " + std::to_string(count()) + " cached property lists";
}

std::size_t DictionaryCache::count() const { return m_cache->count(); }

} // namespace engine
