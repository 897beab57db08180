// The sprite slot pool behind the sprite class's allocation operators.
#include "Classes/engine_additions/SpritePool.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Free slots are poisoned, so the sanitizer build catches a sprite used after its release even
// though its memory stays in the chunk.
#define VORLAP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define VORLAP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define VORLAP_POISON(address, size) ((void)(address), (void)(size))
#define VORLAP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {

namespace {

sprite_pool_t* g_pool = nullptr;

// Blocks of separate mallocs are ordered by their numeric addresses.
std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

void freeChunk(char* base) {
    // Free slots are still poisoned at this point, so the marks are cleared over the whole block
    // before the heap gets it back.
    VORLAP_UNPOISON(base, sprite_pool_t::chunkSize());
    std::free(base);
}

} // namespace

std::size_t sprite_pool_t::slotSize() { return sizeof(Sprite); }

sprite_pool_t* sprite_pool_t::instance() {
    // After destroy() a late sprite delete also comes through here. It gets a new pool with no
    // chunks, so release() finds the slot among the retired chunks instead.
    if (!g_pool) g_pool = new sprite_pool_t();
    return g_pool;
}

void sprite_pool_t::destroy() {
    delete g_pool;
    g_pool = nullptr;
}

std::vector<sprite_pool_t::Chunk>& sprite_pool_t::retiredChunks() {
    static std::vector<Chunk> chunks;
    return chunks;
}

sprite_pool_t::~sprite_pool_t() {
    for (const Chunk& chunk : m_chunks) {
        // A set bit means a live sprite still sits in the block, so only the record moves to the
        // static list, which outlives this pool.
        if (chunk.inUse == 0)
            freeChunk(chunk.base);
        else
            insertSorted(retiredChunks(), chunk);
    }
}

void sprite_pool_t::insertSorted(std::vector<Chunk>& chunks, const Chunk& chunk) {
    auto at = std::upper_bound(chunks.begin(), chunks.end(), chunk,
                               [](const Chunk& a, const Chunk& b) { return addressOf(a.base) < addressOf(b.base); });
    chunks.insert(at, chunk);
}

void sprite_pool_t::addChunk() {
    auto* base = static_cast<char*>(std::malloc(chunkSize()));
    if (!base) return;
    VORLAP_POISON(base, chunkSize());
    // Inserting may move the other Chunk records, so a Chunk pointer taken earlier must not be
    // used after this call.
    insertSorted(m_chunks, Chunk{base, 0});
    ++m_chunkCount;
    // Only called with the free list empty: the ring restarts at its front, in address order.
    m_ring.resize(static_cast<std::size_t>(m_chunkCount) * kSlotsPerChunk);
    m_head = 0;
    // Only the first 64 entries are filled. With a second chunk the ring has 128 entries, and the
    // rest are written by release() before m_head reaches them.
    for (std::size_t i = 0; i < kSlotsPerChunk; ++i) m_ring[i] = base + i * slotSize();
    m_freeCount = kSlotsPerChunk;
}

void* sprite_pool_t::get(std::size_t size) {
    if (size != slotSize()) return std::malloc(size);
    if (m_freeCount == 0) addChunk();
    if (m_freeCount == 0) return nullptr;
    void* slot = m_ring[m_head];
    if (++m_head == m_ring.size()) m_head = 0;
    --m_freeCount;
    Chunk* chunk = chunkHolding(m_chunks, slot);
    // The 1 is widened to 64 bits because the slot number runs up to 63.
    chunk->inUse |= uint64_t(1) << ((static_cast<char*>(slot) - chunk->base) / slotSize());
    ++m_slotsInUse;
    VORLAP_UNPOISON(slot, slotSize());
    return slot;
}

void sprite_pool_t::release(void* address) {
    if (!address) return;
    // No size is passed in, so the address alone tells a slot from a heap block.
    if (Chunk* chunk = chunkHolding(m_chunks, address)) {
        if (!clearSlot(*chunk, address)) {
            log("sprite_pool_t: %p is not a sprite slot in use; release ignored", address);
            return;
        }
        --m_slotsInUse;
        VORLAP_POISON(address, slotSize());
        // The back lies m_freeCount entries past the head, wrapped once: in a ring of 64 with head
        // 60 and 10 free slots, 70 becomes 6.
        std::size_t back = m_head + m_freeCount;
        if (back >= m_ring.size()) back -= m_ring.size();
        m_ring[back] = address;
        ++m_freeCount;
        return;
    }
    std::vector<Chunk>& kept = retiredChunks();
    if (Chunk* chunk = chunkHolding(kept, address)) {
        if (!clearSlot(*chunk, address)) {
            log("sprite_pool_t: %p is not a sprite slot in use; release ignored", address);
            return;
        }
        VORLAP_POISON(address, slotSize());
        if (chunk->inUse == 0) {
            freeChunk(chunk->base);
            // The index comes from the record's position in the vector. The block is freed first,
            // because erasing shifts later records into this place.
            kept.erase(kept.begin() + (chunk - kept.data()));
        }
        return;
    }
    std::free(address);
}

sprite_pool_t::Chunk* sprite_pool_t::chunkHolding(std::vector<Chunk>& chunks, const void* address) {
    const std::uintptr_t p = addressOf(address);
    auto after = std::upper_bound(chunks.begin(), chunks.end(), p,
                                  [](std::uintptr_t a, const Chunk& chunk) { return a < addressOf(chunk.base); });
    if (after == chunks.begin()) return nullptr;
    // The last chunk starting at or below the address is the only candidate. The check below
    // rejects addresses in a gap past its end.
    Chunk& chunk = *(after - 1);
    return p < addressOf(chunk.base) + chunkSize() ? &chunk : nullptr;
}

bool sprite_pool_t::clearSlot(Chunk& chunk, const void* address) {
    const std::size_t offset = addressOf(address) - addressOf(chunk.base);
    // An address inside a slot is refused. With 400-byte slots, offset 1200 is slot 3, while 1210
    // leaves 10 and fails.
    if (offset % slotSize() != 0) return false;
    const uint64_t bit = uint64_t(1) << (offset / slotSize());
    if (!(chunk.inUse & bit)) return false;
    chunk.inUse &= ~bit;
    return true;
}

} // namespace engine
