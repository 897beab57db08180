/*
 * Passes an armature's movement events to a script object by storing the event and then calling
 * into the script engine. A shared list of live receivers and each receiver's list of served
 * armatures let either side die first without leaving a dangling pointer.
 */
#include "armature/nodes/ArmatureAnimationCallback.h"

#include "armature/nodes/Armature.h"

#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kelvra::KvArmature {

namespace {

// Every receiver alive, so that a dying armature leaves none pointing at it.
std::vector<ArmatureAnimationCallback*>& liveReceivers() {
    // Allocated once and not deleted, so a receiver destroyed while the program exits still finds
    // the list.
    static auto* receivers = new std::vector<ArmatureAnimationCallback*>();
    return *receivers;
}

void copyText(char (&buffer)[ArmatureAnimationCallback::kTextCapacity + 1], const char* text) {
    const std::size_t length = text ? std::min(std::strlen(text), ArmatureAnimationCallback::kTextCapacity) : 0;
    if (length) std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

} // namespace

ArmatureAnimationCallback::ArmatureAnimationCallback() { liveReceivers().push_back(this); }

ArmatureAnimationCallback::~ArmatureAnimationCallback() {
    auto& receivers = liveReceivers();
    receivers.erase(std::remove(receivers.begin(), receivers.end(), this), receivers.end());
    // Writes the member directly: setAnimationCallback would erase from the list this loop is
    // walking.
    for (Armature* armature : m_servedArmatures) armature->m_animationCallback = nullptr;
}

void ArmatureAnimationCallback::forgetArmature(const Armature* armature) {
    for (ArmatureAnimationCallback* receiver : liveReceivers())
        if (receiver->m_armature == armature) receiver->m_armature = nullptr;
}

void ArmatureAnimationCallback::onMovementEvent(Armature* armature, const char* eventType, const char* movementId) {
    if (!m_target) return;
    engine::ScriptEngineProtocol* scripts = engine::currentScriptEngine();
    if (!scripts || scripts->getScriptType() != engine::kScriptTypeJavascript) return;
    // All three values must be stored before the call below, because the script's handler reads
    // them back through the getters.
    m_armature = armature;
    copyText(m_eventType, eventType);
    copyText(m_movementId, movementId);
    scripts->executeObjectEvent(m_target, "onMovementEvent");
}

} // namespace Kelvra::KvArmature
