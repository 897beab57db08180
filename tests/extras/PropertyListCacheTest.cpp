// The sprite-frame cache reads each frame list once through the property-list cache, keyed by the
// list's full path, until its frames are removed or the director's purge ends the cache.
#include "Classes/engine_additions/DictionaryCache.h"
#include "GLTestSupport.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A two-frame list, "red.png" and "blue.png", over an 8x4 atlas.
const char* const kFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>red.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>blue.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";

// Tests write their files straight into the fixture's folder and then name them bare, as in
// "ui.plist", so each call also exercises the lookup from name to full path. Two shared caches are
// watched side by side: the sprite frames themselves and the parsed lists they came from.
class PropertyListCacheTest : public enginetest::GLTest {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // whole list is on disk before the next call reads it.
    void writeList(const std::string& name) { std::ofstream(folder + "/" + name) << kFrameList; }
    // The 8 by 4 size has to hold both rectangles of the list: red covers columns 0 to 3, blue
    // columns 4 to 7.
    void writeAtlas(const std::string& name) { writePng(name, 8, 4, 255, 0, 0); }
    // Leaves the file in place (its full path, the cache's key, stays) but makes it unreadable as a
    // list, so only a cached copy can still give its frames.
    void spoilList(const std::string& name) { std::ofstream(folder + "/" + name) << "<plist><dict><key>"; }
    // Fetched anew at each use, because tests purge the shared instance midway and a pointer kept
    // from before could dangle.
    static SpriteFrameCache* frames() { return SpriteFrameCache::sharedSpriteFrameCache(); }
    static DictionaryCache* lists() { return DictionaryCache::sharedDictionaryCache(); }
};

// Both calls give the same two names, so the count must stay 2, one for red and one for blue.
TEST_F(PropertyListCacheTest, AListAddedTwiceAddsItsFramesOnce) {
    writeList("ui.plist");
    writeAtlas("ui.png");
    frames()->addSpriteFramesWithFile("ui.plist");
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 2u);
    EXPECT_TRUE(frames()->isListLoaded("ui.plist"));
    EXPECT_NE(lists()->dictionaryForKey("ui.plist"), nullptr);
}

TEST_F(PropertyListCacheTest, AFrameCacheEmptiedWhileTheListStaysCachedTakesItsFramesFromTheCachedCopy) {
    writeList("ui.plist");
    writeAtlas("ui.png");
    frames()->addSpriteFramesWithFile("ui.plist");
    // Spoiling must come after the first add, which needs a readable file to fill the list cache.
    spoilList("ui.plist");
    // Only the frame cache goes here. The parsed list survives in its own cache, the one source
    // left that can bring the count back to 2.
    SpriteFrameCache::purgeSharedSpriteFrameCache();
    EXPECT_EQ(frames()->count(), 0u);
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 2u);
    EXPECT_NE(Sprite::createWithSpriteFrameName("blue.png"), nullptr);
}

TEST_F(PropertyListCacheTest, AListWhoseAtlasWasMissingAddsItsFramesOnceTheAtlasLoads) {
    writeList("ui.plist");
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 0u);
    // Not being recorded as loaded is what leaves the list open to another try with the same call
    // once the atlas exists.
    EXPECT_FALSE(frames()->isListLoaded("ui.plist"));
    EXPECT_NE(lists()->dictionaryForKey("ui.plist"), nullptr) << "the list is parsed and kept";
    writeAtlas("ui.png");
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 2u);
    EXPECT_TRUE(frames()->isListLoaded("ui.plist"));
}

TEST_F(PropertyListCacheTest, RemovingTheFramesOfAListUsesTheCachedCopyAndDropsIt) {
    writeList("ui.plist");
    writeAtlas("ui.png");
    frames()->addSpriteFramesWithFile("ui.plist");
    // Removal has to learn the frame names from the list. With the file spoiled, a count of 0
    // afterwards shows that the names came from the cached copy.
    spoilList("ui.plist");
    frames()->removeSpriteFramesFromFile("ui.plist");
    EXPECT_EQ(frames()->count(), 0u);
    EXPECT_FALSE(frames()->isListLoaded("ui.plist"));
    EXPECT_EQ(lists()->dictionaryForKey("ui.plist"), nullptr);
    // The next add reads the file again, which no longer parses: nothing comes.
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 0u);
}

TEST_F(PropertyListCacheTest, TheFormWithATextureGoesThroughTheCacheAndRecordsNothing) {
    writeList("ui.plist");
    writeAtlas("atlas.png");
    // The caller names the atlas here, so "ui.png", the list's own default, is never written in
    // this test.
    frames()->addSpriteFramesWithFile("ui.plist", "atlas.png");
    EXPECT_EQ(frames()->count(), 2u);
    EXPECT_FALSE(frames()->isListLoaded("ui.plist"));
    spoilList("ui.plist");
    // This empties the frames but leaves the parsed list cached, so the add below still yields 2
    // frames from a spoiled file.
    frames()->removeSpriteFrames();
    frames()->addSpriteFramesWithFile("ui.plist", "atlas.png");
    EXPECT_EQ(frames()->count(), 2u);
}

TEST_F(PropertyListCacheTest, TheDirectorsPurgeEndsTheCacheSoTheNextAddReadsTheFileAgain) {
    writeList("ui.plist");
    writeAtlas("ui.png");
    frames()->addSpriteFramesWithFile("ui.plist");
    Director::purgeDirector();
    frame(320, 240);
    EXPECT_EQ(lists()->count(), 0u);
    // The new file is well formed but holds no frames, which separates the outcomes: a stale
    // cached copy would give 2, the new file gives 0.
    std::ofstream(folder + "/ui.plist") << "<plist><dict><key>frames</key><dict/></dict></plist>";
    frames()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(frames()->count(), 0u) << "the new, empty list was read";
}

// ---- the cache's own operations ----

class DictionaryCacheTest : public enginetest::GLTest {
protected:
    // The files hold just "x" because these tests hand dictionaries over directly; the files exist
    // only so that names resolve to full paths. With these search paths "a.plist" is found in
    // res_en and "b.plist" in the folder itself.
    void SetUp() override {
        GLTest::SetUp();
        std::filesystem::create_directories(folder + "/res_en");
        std::ofstream(folder + "/res_en/a.plist") << "x";
        std::ofstream(folder + "/b.plist") << "x";
        FileUtils::getInstance()->setSearchPaths({"res_en", ""});
        // A private instance, not the shared one, so entry counts and retain counts come from the
        // test's own calls alone.
        cache = new DictionaryCache();
    }
    void TearDown() override {
        cache->release();
        GLTest::TearDown();
    }
    DictionaryCache* cache = nullptr;
};

TEST_F(DictionaryCacheTest, NamesOfOneFileShareAnEntryAndTheFirstDictionaryStays) {
    Dictionary* first = Dictionary::create();
    Dictionary* second = Dictionary::create();
    EXPECT_EQ(cache->addDictionary("a.plist", first), first);
    EXPECT_EQ(cache->addDictionary((folder + "/res_en/a.plist").c_str(), second), second) << "returned, not stored";
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->dictionaryForKey((folder + "/res_en/a.plist").c_str()), first);
    // One reference belongs to the autorelease pool since create(), the other to the cache. The
    // removal below gives back the cache's, leaving 1.
    EXPECT_EQ(first->retainCount(), 2u);
    cache->removeDictionaryForKey("a.plist");
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(cache->dictionaryForKey("a.plist"), nullptr);
}

TEST_F(DictionaryCacheTest, EmptyOrNullNamesAndNullDictionariesStoreNothing) {
    Dictionary* list = Dictionary::create();
    EXPECT_EQ(cache->addDictionary("", list), nullptr);
    EXPECT_EQ(cache->addDictionary(nullptr, list), nullptr);
    EXPECT_EQ(cache->addDictionary("a.plist", nullptr), nullptr);
    EXPECT_EQ(cache->dictionaryForKey(nullptr), nullptr);
    cache->removeDictionaryForKey(nullptr);
    cache->removeDictionary(nullptr);
    EXPECT_EQ(cache->count(), 0u);
    // Still only the pool's reference: the refused adds retained nothing.
    EXPECT_EQ(list->retainCount(), 1u);
}

TEST_F(DictionaryCacheTest, RemovalsBulkAndBySharingAndSnapshots) {
    Dictionary* shared = Dictionary::create();
    Dictionary* held = Dictionary::create();
    held->retain(); // someone besides the cache holds it
    cache->addDictionary("a.plist", shared);
    cache->addDictionary("b.plist", shared);
    cache->addDictionary("c.plist", held);
    EXPECT_EQ(cache->description(), "DictionaryCache: 3 cached property lists");

    Dictionary* snapshot = cache->snapshotDictionarys();
    // The single reference is the caller's, so the test releases the snapshot itself.
    EXPECT_EQ(snapshot->retainCount(), 1u);
    EXPECT_EQ(snapshot->count(), 3u);
    EXPECT_EQ(snapshot->objectForKey(folder + "/b.plist"), shared);
    snapshot->release();

    // Removing by dictionary drops each entry that holds it, here a.plist and b.plist, so 3
    // entries become 1.
    cache->removeDictionary(shared);
    EXPECT_EQ(cache->count(), 1u);
    cache->addDictionary("a.plist", shared);
    // After the pool lets go, `shared` has 1 reference, the cache's, and `held` has 2, the cache's
    // and the test's. The removal of unused lists therefore takes only `shared`.
    engine::PoolManager::instance().currentPool().clear(); // `shared` now lives in the cache alone
    cache->removeUnusedDictionarys();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->dictionaryForKey("c.plist"), held);
    cache->removeAllDictionarys();
    EXPECT_EQ(cache->count(), 0u);
    // What remains is the test's own retain from the start, given back on the next line.
    EXPECT_EQ(held->retainCount(), 1u);
    held->release();
}

} // namespace
