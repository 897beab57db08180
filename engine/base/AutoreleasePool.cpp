#include "AutoreleasePool.h"

#include "Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // A release may run a destructor that autoreleases more objects into this pool: swap first,
    // so those land in the fresh list and wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

namespace {
PoolManager* g_poolManager = nullptr;
}

PoolManager& PoolManager::instance() {
    if (!g_poolManager) g_poolManager = new PoolManager();
    return *g_poolManager;
}

void PoolManager::purge() {
    delete g_poolManager;
    g_poolManager = nullptr;
}

PoolManager::PoolManager() { m_pools.push_back(new AutoreleasePool()); }

PoolManager::~PoolManager() {
    while (!m_pools.empty()) {
        delete m_pools.back();
        m_pools.pop_back();
    }
}

AutoreleasePool& PoolManager::currentPool() { return *m_pools.back(); }

void PoolManager::push() { m_pools.push_back(new AutoreleasePool()); }

void PoolManager::pop() {
    if (m_pools.size() <= 1) {
        m_pools.back()->clear();
        return;
    }
    delete m_pools.back();
    m_pools.pop_back();
}

} // namespace engine
