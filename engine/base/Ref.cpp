/*
 * Counts references and deletes an object at zero, telling the installed observer as it goes.
 */
#include "Ref.h"

#include "AutoreleasePool.h"

#include <cassert>

namespace engine {

namespace {
unsigned int g_nextObjectId = 0;
Ref::DestructionObserver g_destructionObserver = nullptr;
} // namespace

Ref::Ref() : m_objectId(++g_nextObjectId) {}

Ref::~Ref() {
    // Only the Ref part is left here, so the observer must not use the derived class.
    if (g_destructionObserver) g_destructionObserver(this);
}

void Ref::setDestructionObserver(DestructionObserver observer) { g_destructionObserver = observer; }

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a released object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a released object");
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays as it is; the pool takes over the caller's reference.
    PoolManager::instance().currentPool().addObject(this);
    return this;
}

} // namespace engine
