#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace Kelvra::KvArmature {

// The record of one registered armature data file: its three paths and the names that reading it
// registered, in the order the reader registered them.
class ArmatureFileInfo : public engine::Ref {
public:
    // An empty record, autoreleased.
    static ArmatureFileInfo* create();

    // The atlas image of the file's sprite frames.
    std::string imagePath;
    // The sprite-frame list.
    std::string plistPath;
    // The data file, as the script gave it; the data manager's key.
    std::string xmlPath;
    // Names registered by reading the file.
    std::vector<std::string> armatureNames;
    std::vector<std::string> animationNames;
    std::vector<std::string> textureNames;
};

} // namespace Kelvra::KvArmature
