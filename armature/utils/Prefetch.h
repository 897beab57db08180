#pragma once

#include <cstddef>

namespace Kelvra::KvArmature {

// Asks the memory system for every cache line of the `Size` bytes at `object` (also when they
// start inside a line): a hint that reads nothing, so the loads of many objects can overlap
// instead of waiting in turn.
template <std::size_t Size>
inline void prefetchLines(const void* object) {
    if (!object) return;
    const char* bytes = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset <= Size; offset += 64) __builtin_prefetch(bytes + offset);
}

} // namespace Kelvra::KvArmature
