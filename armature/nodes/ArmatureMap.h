#pragma once

#include <cstddef>
#include <map>

namespace Kelvra::KvArmature {

class Armature;

// The live-armature registry: armatures by integer key, each retained while it is held.
class ArmatureMap {
public:
    ArmatureMap() = default;
    ~ArmatureMap() { removeAll(); }
    ArmatureMap(const ArmatureMap&) = delete;
    ArmatureMap& operator=(const ArmatureMap&) = delete;

    std::size_t count() const { return m_armatures.size(); }
    // The armature under `key`, or null.
    Armature* find(int key) const;
    // Retains `armature` under `key`, releasing one held there before.
    void set(int key, Armature* armature);
    // Releases the armature under `key`, if any.
    void remove(int key);
    // Releases every armature.
    void removeAll();

private:
    std::map<int, Armature*> m_armatures;
};

} // namespace Kelvra::KvArmature
