/*
 * Creates the plain record, whose public fields are filled from outside.
 */
#include "armature/datas/ArmatureFileInfo.h"

namespace Kelvra::KvArmature {

ArmatureFileInfo* ArmatureFileInfo::create() {
    auto* info = new ArmatureFileInfo();
    info->autorelease();
    return info;
}

} // namespace Kelvra::KvArmature
