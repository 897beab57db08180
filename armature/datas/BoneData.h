#pragma once

#include "armature/datas/Node.h"

#include <string>

namespace engine {
class Array;
}

namespace Kelvra::KvArmature {

// One bone of an armature definition: its rest transform relative to the parent bone, its names
// and its displays.
class BoneData : public Node {
public:
    // construct, init, autorelease
    static BoneData* create();
    ~BoneData() override;
    // Creates the display list; true.
    virtual bool init();

    using Node::copy;
    // Copies the transform and both names, and replaces the display list by new displays of the
    // same names, batch names and kinds (without their run-time objects).
    void copy(const BoneData* other);

    // The bone's name: its key in the armature data's bone dictionary.
    std::string name;
    // The parent bone's name; empty for a root bone.
    std::string parentName;
    // DisplayData in data-file order; the position is the display index. Owned.
    engine::Array* displayDataList = nullptr;
};

} // namespace Kelvra::KvArmature
