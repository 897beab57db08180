// The sprite class's allocation operators: sprites (and derived objects of exactly their size)
// live in the slot pool; other sizes fall through to the heap inside the pool.
#include "Classes/engine_additions/SpritePool.h"
#include "engine/nodes/Sprite.h"

#include <new>

namespace engine {

void* Sprite::operator new(std::size_t size) {
    void* block = sprite_pool_t::instance()->get(size);
    if (!block) throw std::bad_alloc();
    return block;
}

void* Sprite::operator new(std::size_t size, const char* file, int line) {
    (void)file, (void)line;
    return operator new(size);
}

void Sprite::operator delete(void* address) { sprite_pool_t::instance()->release(address); }

void Sprite::operator delete(void* address, const char* file, int line) {
    (void)file, (void)line;
    operator delete(address);
}

} // namespace engine
