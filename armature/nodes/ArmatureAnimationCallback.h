#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Ref;
}

namespace Kelvra::KvArmature {

class Armature;

// The receiver of an armature's movement events for the scripts. On each event it stores the
// armature, the event type and the movement name and has the script host call "onMovementEvent"
// on the target's script object, which reads the three values back. It is no reference-counted
// object: a receiver made by a script belongs to its script object and goes when the script host
// ends, as a reference that a script holds is given back then. Armatures it serves forget it when
// it goes.
class ArmatureAnimationCallback {
public:
    // Longest event type or movement name kept, in bytes; longer texts are cut there.
    static constexpr std::size_t kTextCapacity = 255;

    ArmatureAnimationCallback();
    virtual ~ArmatureAnimationCallback();
    ArmatureAnimationCallback(const ArmatureAnimationCallback&) = delete;
    ArmatureAnimationCallback& operator=(const ArmatureAnimationCallback&) = delete;

    // Forgets `armature` in every receiver that stored it (the armature is going away).
    static void forgetArmature(const Armature* armature);

    // The native object whose script object receives the events; not retained.
    virtual void setTarget(engine::Ref* target) { m_target = target; }
    // The armature of the last stored event; null before the first.
    virtual Armature* getArmature() const { return m_armature; }
    // The type of the last stored event ("start", "complete", "loopComplete"); "" before the first.
    virtual const char* getEventType() const { return m_eventType; }
    // The movement name of the last stored event; "" before the first.
    virtual const char* getMovementID() const { return m_movementId; }
    // Stores the event and calls the target's "onMovementEvent" through the script engine; an
    // event without a target, or without the JavaScript engine, is dropped.
    virtual void onMovementEvent(Armature* armature, const char* eventType, const char* movementId);

    // The target; null before setTarget.
    engine::Ref* getTarget() const { return m_target; }

private:
    friend class Armature;
    // The armatures whose animation callback this receiver is (kept by Armature).
    std::vector<Armature*> m_servedArmatures;
    engine::Ref* m_target = nullptr;
    Armature* m_armature = nullptr;
    char m_eventType[kTextCapacity + 1] = "";
    char m_movementId[kTextCapacity + 1] = "";
};

} // namespace Kelvra::KvArmature
