#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by `autorelease` until it is drained; the director drains the
// current pool once per frame, after drawing.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every held reference once, in the order they were added.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// The stack of pools. There is always at least one; the bottom pool lives until `purge`.
class PoolManager {
public:
    static PoolManager& instance();
    // Drains and deletes every pool; the next `instance()` starts with a fresh one.
    static void purge();

    AutoreleasePool& currentPool();
    void push();
    // Drains and removes the top pool; the bottom one is kept.
    void pop();

private:
    PoolManager();
    ~PoolManager();
    std::vector<AutoreleasePool*> m_pools;
};

} // namespace engine
