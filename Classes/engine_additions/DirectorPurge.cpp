// What the director's purge ends of the game host's engine additions.
#include "Classes/engine_additions/DictionaryCache.h"
#include "Classes/engine_additions/SpritePool.h"
#include "engine/director/Director.h"

namespace engine {

void Director::destroySpritePool() { sprite_pool_t::destroy(); }

void Director::purgePropertyListCache() { DictionaryCache::purgeSharedDictionaryCache(); }

} // namespace engine
