#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

namespace Kelvra::KvArmature {

class MovementData;

// The movements of one armature; its name is the armature's name.
class AnimationData : public engine::Ref {
public:
    // construct, init, autorelease
    static AnimationData* create();
    ~AnimationData() override;
    // Creates the movement dictionary; true.
    virtual bool init();
    // The animation's name (that of the armature whose bones it moves).
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }

    // The movement of that name, or null.
    MovementData* getMovment(const std::string& name) const;
    // The movement names in the order they were added (a name added twice stands twice).
    std::vector<std::string> getMovNames() const { return m_movNames; }
    // Stores the movement under `name` (replacing one of that name) and appends the name.
    void addMovment(const std::string& name, MovementData* movement);
    // Movement name to MovementData. Owned.
    engine::Dictionary* getMovDataDic() const { return m_movDataDic; }

private:
    engine::Dictionary* m_movDataDic = nullptr;
    std::vector<std::string> m_movNames;
    std::string m_name;
};

} // namespace Kelvra::KvArmature
