#pragma once

namespace engine {

// Base of every reference-counted engine object. A new object holds one reference, owned by
// whoever created it; `autorelease` hands that reference to the current autorelease pool.
class Ref {
public:
    Ref();
    virtual ~Ref();

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Copy operation of the object base; objects that cannot be copied return null.
    virtual Ref* copy() const { return nullptr; }
    // Equality test of the object base: identity unless a class says otherwise.
    virtual bool isEqual(const Ref* other) const { return this == other; }
    // Per-frame update hook of the object base; the scheduler calls it on objects it updates.
    virtual void update(float dt) { (void)dt; }

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Moves one reference into the current autorelease pool, which releases it when drained.
    Ref* autorelease();

    unsigned int retainCount() const { return m_referenceCount; }
    // A process-wide serial number, unique per object; never reused.
    unsigned int getObjectId() const { return m_objectId; }

    // Called as every object is destroyed (after its class destructors ran). The script host installs one so that a
    // native object that dies takes its script proxy with it. Null (the default) calls nothing.
    using DestructionObserver = void (*)(Ref* dying);
    static void setDestructionObserver(DestructionObserver observer);

private:
    unsigned int m_referenceCount = 1;
    unsigned int m_objectId;
};

// Releases `p` when it is not null.
inline void safeRelease(Ref* p) {
    if (p) p->release();
}

// Retains `next`, releases the old value and stores `next` in `slot`.
template <typename T>
void assignRetained(T*& slot, T* next) {
    if (next) next->retain();
    if (slot) slot->release();
    slot = next;
}

} // namespace engine
