// Sprites live in the slot pool: 64 to a chunk, freed slots reused oldest first, other sizes on the
// heap, and sprites that outlive the pool still deleted safely.
#include "Classes/engine_additions/SpritePool.h"
#include "EngineTestSupport.h"

#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Sprite;
using engine::sprite_pool_t;

namespace {

// Each test starts from a fresh pool: the previous test's director purge destroyed the last one.
class SpritePoolTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sprite_pool_t::destroy();
    }
    void TearDown() override {
        for (Sprite* sprite : kept) sprite->release();
        kept.clear();
        engine::setLogSink(nullptr);
        EngineTest::TearDown();
    }
    // `count` sprites held only by the test (one reference each) until its end.
    void keepSprites(int count) {
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::create();
            sprite->retain();
            kept.push_back(sprite);
        }
        engine::PoolManager::instance().currentPool().clear();
    }
    static sprite_pool_t* pool() { return sprite_pool_t::instance(); }

    std::vector<Sprite*> kept;
};

TEST_F(SpritePoolTest, TheSixtyFifthLiveSpriteTakesASecondChunk) {
    EXPECT_EQ(pool()->get_alloc_amount(), 0);
    keepSprites(64);
    EXPECT_EQ(pool()->get_alloc_amount(), 1);
    EXPECT_EQ(pool()->slotsInUse(), 64u);
    keepSprites(1);
    EXPECT_EQ(pool()->get_alloc_amount(), 2);
    // The first chunk's slots lie one sprite apart in address order.
    for (int i = 1; i < 64; ++i)
        EXPECT_EQ(reinterpret_cast<char*>(kept[i]) - reinterpret_cast<char*>(kept[i - 1]),
                  static_cast<std::ptrdiff_t>(sprite_pool_t::slotSize()));
}

TEST_F(SpritePoolTest, AFreedSlotComesBackOnlyAfterEverySlotFreedBeforeIt) {
    keepSprites(4);
    Sprite* second = kept[1];
    Sprite* fourth = kept[3];
    Sprite* first = kept[0];
    kept = {kept[2]};
    second->release();
    fourth->release();
    first->release();
    // The chunk's 60 untouched slots were queued first; then the three, in the order freed.
    std::vector<void*> handedOut;
    for (int i = 0; i < 63; ++i) handedOut.push_back(pool()->get(sprite_pool_t::slotSize()));
    EXPECT_EQ(handedOut[60], second);
    EXPECT_EQ(handedOut[61], fourth);
    EXPECT_EQ(handedOut[62], first);
    EXPECT_EQ(pool()->get_alloc_amount(), 1);
    for (void* slot : handedOut) pool()->release(slot);
}

TEST_F(SpritePoolTest, OtherSizesComeFromTheHeapAndGoBackToIt) {
    void* big = pool()->get(sprite_pool_t::slotSize() + 8);
    void* small = pool()->get(16);
    EXPECT_EQ(pool()->get_alloc_amount(), 0);
    EXPECT_EQ(pool()->slotsInUse(), 0u);
    pool()->release(big); // the sanitizer build checks that these reach free()
    pool()->release(small);
    // A derived class of another size passes through the sprite's operators to the heap.
    engine::LabelTTF* label = engine::LabelTTF::create("x", "Arial", 12);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(sizeof(engine::LabelTTF), sprite_pool_t::slotSize());
    EXPECT_EQ(pool()->slotsInUse(), 0u);
}

TEST_F(SpritePoolTest, ASecondReleaseOfASlotIsRefusedAndTheSlotHandedOutOnce) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    void* slot = pool()->get(sprite_pool_t::slotSize());
    pool()->release(slot);
    pool()->release(slot);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("release ignored"), std::string::npos);
    std::vector<void*> all;
    for (int i = 0; i < 64; ++i) all.push_back(pool()->get(sprite_pool_t::slotSize()));
    EXPECT_EQ(std::count(all.begin(), all.end(), slot), 1);
    EXPECT_EQ(pool()->get_alloc_amount(), 1);
    for (void* s : all) pool()->release(s);
}

TEST_F(SpritePoolTest, SpritesThatOutliveThePoolAreStillDeletedSafely) {
    keepSprites(3);
    sprite_pool_t::destroy();
    EXPECT_EQ(pool()->get_alloc_amount(), 0) << "a new, empty pool";
    // Their chunk was kept aside; each release marks a slot free and the last frees the chunk
    // (the sanitizer build sees any fault here).
    kept[0]->setTag(5);
    EXPECT_EQ(kept[0]->getTag(), 5);
    for (Sprite* sprite : kept) sprite->release();
    kept.clear();
    EXPECT_EQ(pool()->slotsInUse(), 0u);
}

TEST_F(SpritePoolTest, TheDirectorsPurgeDestroysThePool) {
    keepSprites(1);
    for (Sprite* sprite : kept) sprite->release();
    kept.clear();
    EXPECT_EQ(pool()->get_alloc_amount(), 1);
    engine::Director::purgeDirector();
    EXPECT_EQ(pool()->get_alloc_amount(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(SpritePoolTest, ASpriteUsedAfterItsReleaseIsCaughtByTheSanitizer) {
    keepSprites(1);
    Sprite* sprite = kept[0];
    kept.clear();
    sprite->release();
    EXPECT_DEATH((void)*reinterpret_cast<volatile int*>(reinterpret_cast<char*>(sprite) + 16),
                 "use-after-poison");
}
#endif

} // namespace
