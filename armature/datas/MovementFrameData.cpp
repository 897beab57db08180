/*
 * Hands out default-valued movement-level frames, which a caller must retain to keep.
 */
#include "armature/datas/MovementFrameData.h"

namespace Kelvra::KvArmature {

MovementFrameData* MovementFrameData::create() {
    auto* frame = new MovementFrameData();
    frame->autorelease();
    return frame;
}

} // namespace Kelvra::KvArmature
