// Sprites created and destroyed through the slot pool, beside the same work on the heap:
//  - bare blocks: 256 sprite-sized blocks taken and given back, from the pool and from malloc;
//  - whole sprites: 256 sprites made and released, pool slots beside a sprite class one pointer
//    larger (so its objects fall through to the heap and everything else is the same).
// Blocks go back in a scrambled order, as sprites of a running game do.

#include "FigureReporter.h"

#include "Classes/engine_additions/SpritePool.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kLive = 256;

// The order in which the live objects are given back: a fixed scramble of 0..kLive-1.
const std::vector<int>& releaseOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> o(kLive);
        for (int i = 0; i < kLive; ++i) o[static_cast<std::size_t>(i)] = (i * 97 + 31) % kLive;
        return o;
    }();
    return order;
}

// A sprite one pointer larger than the pool's slots: its objects come from the heap.
struct HeapSprite : engine::Sprite {
    void* padding = nullptr;
};

void BM_PoolBlocks(benchmark::State& state) {
    engine::sprite_pool_t* pool = engine::sprite_pool_t::instance();
    const std::size_t size = engine::sprite_pool_t::slotSize();
    std::vector<void*> blocks(kLive);
    for (auto _ : state) {
        for (void*& block : blocks) block = pool->get(size);
        benchmark::DoNotOptimize(blocks.data());
        for (int i : releaseOrder()) pool->release(blocks[static_cast<std::size_t>(i)]);
    }
    state.SetItemsProcessed(state.iterations() * kLive);
}
BENCHMARK(BM_PoolBlocks);

void BM_HeapBlocks(benchmark::State& state) {
    const std::size_t size = engine::sprite_pool_t::slotSize();
    std::vector<void*> blocks(kLive);
    for (auto _ : state) {
        for (void*& block : blocks) block = std::malloc(size);
        benchmark::DoNotOptimize(blocks.data());
        for (int i : releaseOrder()) std::free(blocks[static_cast<std::size_t>(i)]);
    }
    state.SetItemsProcessed(state.iterations() * kLive);
}
BENCHMARK(BM_HeapBlocks);

template <class SpriteClass>
void makeAndReleaseSprites(benchmark::State& state) {
    engine::Director::getInstance();
    std::vector<SpriteClass*> sprites(kLive);
    for (auto _ : state) {
        for (SpriteClass*& sprite : sprites) {
            sprite = new SpriteClass();
            sprite->init();
        }
        benchmark::DoNotOptimize(sprites.data());
        for (int i : releaseOrder()) sprites[static_cast<std::size_t>(i)]->release();
    }
    state.SetItemsProcessed(state.iterations() * kLive);
    engine::Director::purgeDirector();
}

void BM_SpritesFromPool(benchmark::State& state) { makeAndReleaseSprites<engine::Sprite>(state); }
BENCHMARK(BM_SpritesFromPool);

void BM_SpritesFromHeap(benchmark::State& state) { makeAndReleaseSprites<HeapSprite>(state); }
BENCHMARK(BM_SpritesFromHeap);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("256 sprite blocks from the pool", "BM_PoolBlocks", "from malloc", "BM_HeapBlocks", "us", 1e6);
    reporter.printBeside("256 sprites made and released, pool slots", "BM_SpritesFromPool", "heap objects",
                         "BM_SpritesFromHeap", "us", 1e6);
    benchmark::Shutdown();
    return 0;
}
