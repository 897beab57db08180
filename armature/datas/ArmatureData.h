#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Dictionary;
}

namespace Kelvra::KvArmature {

class BoneData;

// An armature definition: its bones by name, in the order the data file lists them.
class ArmatureData : public engine::Ref {
public:
    // construct, init, autorelease
    static ArmatureData* create();
    ~ArmatureData() override;
    // Creates the bone dictionary; true.
    bool init();

    // Bone name to BoneData, in the order added. Owned.
    virtual engine::Dictionary* getBoneDatas() const { return m_boneDatas; }
    // Retains the new dictionary and releases the old one; the same one again changes nothing.
    virtual void setBoneDatas(engine::Dictionary* boneDatas);
    // The armature's name.
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }

    // The bone of that name, or null.
    BoneData* getBoneData(const std::string& name) const;

private:
    engine::Dictionary* m_boneDatas = nullptr;
    std::string m_name;
};

} // namespace Kelvra::KvArmature
