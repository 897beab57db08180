/*
 * Hands out default-valued key frames, which a caller must retain to keep.
 */
#include "armature/datas/FrameData.h"

namespace Kelvra::KvArmature {

FrameData* FrameData::create() {
    auto* frame = new FrameData();
    frame->autorelease();
    return frame;
}

} // namespace Kelvra::KvArmature
