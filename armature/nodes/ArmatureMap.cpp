/*
 * Maps integer keys to armatures and owns one reference to each, taking it in set and giving it
 * back on removal.
 */
#include "armature/nodes/ArmatureMap.h"

#include "armature/nodes/Armature.h"

namespace Kelvra::KvArmature {

Armature* ArmatureMap::find(int key) const {
    auto found = m_armatures.find(key);
    return found == m_armatures.end() ? nullptr : found->second;
}

void ArmatureMap::set(int key, Armature* armature) {
    if (!armature) return;
    // Retained before the old entry is released, so setting the same armature again cannot delete
    // it.
    armature->retain();
    auto found = m_armatures.find(key);
    if (found != m_armatures.end()) {
        Armature* previous = found->second;
        found->second = armature;
        previous->release();
        return;
    }
    m_armatures.emplace(key, armature);
}

void ArmatureMap::remove(int key) {
    auto found = m_armatures.find(key);
    if (found == m_armatures.end()) return;
    Armature* armature = found->second;
    // The entry goes before the release, since a dying armature must not be found here.
    m_armatures.erase(found);
    armature->release();
}

void ArmatureMap::removeAll() {
    std::map<int, Armature*> armatures;
    armatures.swap(m_armatures);
    // Released after the map is empty: an armature going away may look at the registry.
    for (auto& entry : armatures) entry.second->release();
}

} // namespace Kelvra::KvArmature
