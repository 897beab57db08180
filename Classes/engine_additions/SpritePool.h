#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Slots for sprite objects. Blocks of exactly the sprite class's size come from chunks of 64 slots
// (one malloc per chunk); any other size goes to the heap. A freed slot goes to the back of the
// free list, so it is handed out again only after every slot freed before it. Chunks are kept
// until destroy(): the pool only grows. Render thread only: nothing here takes a lock.
class sprite_pool_t {
public:
    // Slots carved from one chunk.
    static constexpr std::size_t kSlotsPerChunk = 64;
    // Bytes of one slot: the sprite class's object size in this build.
    static std::size_t slotSize();
    // Bytes of one chunk.
    static std::size_t chunkSize() { return slotSize() * kSlotsPerChunk; }

    // The pool, created (without a chunk) on first use.
    static sprite_pool_t* instance();
    // Frees every chunk and deletes the pool; the next instance() makes a new, empty one. A chunk
    // that still holds live sprites is kept aside until the last of them is released, so a sprite
    // that outlives the pool can still be deleted safely.
    static void destroy();

    // A block of `size` bytes: a slot when `size` is the slot size, else malloc(size). Null only
    // when the heap has no memory left.
    void* get(std::size_t size);
    // Gives a block back: a slot returns to the back of the free list, any other block is handed
    // to free(). A slot that is not handed out (released twice) is logged and left alone.
    void release(void* address);

    // Chunks allocated so far.
    int get_alloc_amount() const { return m_chunkCount; }
    // Slots handed out and not yet released.
    std::size_t slotsInUse() const { return m_slotsInUse; }

    sprite_pool_t(const sprite_pool_t&) = delete;
    sprite_pool_t& operator=(const sprite_pool_t&) = delete;

private:
    // One chunk: its block and which of its 64 slots are handed out (bit i for slot i).
    struct Chunk {
        char* base;
        uint64_t inUse;
    };

    sprite_pool_t() = default;
    ~sprite_pool_t();
    void addChunk();
    // The chunk in `chunks` (sorted by address) whose block holds `address`, or null.
    static Chunk* chunkHolding(std::vector<Chunk>& chunks, const void* address);
    // Chunks of destroyed pools that still held live sprites, sorted by address; each is freed
    // when its last slot is released.
    static std::vector<Chunk>& retiredChunks();
    static void insertSorted(std::vector<Chunk>& chunks, const Chunk& chunk);
    // Marks the slot at `address` of `chunk` free; false when it was not handed out.
    static bool clearSlot(Chunk& chunk, const void* address);

    int m_chunkCount = 0;
    std::vector<Chunk> m_chunks; // sorted by base address, for the lookup in release()
    // The free list as a ring over m_ring: taken from the front (m_head), returned to the back.
    // It never holds more than every slot of every chunk, so the ring never overflows.
    std::vector<void*> m_ring;
    std::size_t m_head = 0;
    std::size_t m_freeCount = 0;
    std::size_t m_slotsInUse = 0;
};

} // namespace engine
