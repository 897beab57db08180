/*
 * Collects a bone's key frames in order and updates the summed duration and the count with each
 * append.
 */
#include "armature/datas/MovementBoneData.h"

#include "armature/datas/FrameData.h"
#include "engine/base/Array.h"

namespace Kelvra::KvArmature {

MovementBoneData* MovementBoneData::create() {
    auto* track = new MovementBoneData();
    track->init();
    track->autorelease();
    return track;
}

MovementBoneData::~MovementBoneData() { engine::safeRelease(m_frameList); }

bool MovementBoneData::init() {
    // A list that exists already is kept, so a repeated call loses no frames.
    if (!m_frameList) m_frameList = new engine::Array();
    return true;
}

void MovementBoneData::addFrame(FrameData* frame) {
    if (!frame) return;
    if (!m_frameList) init();
    m_frameList->addObject(frame);
    // The duration is read only at this moment: frames of 5 and 3 give 8, and changing one of them
    // later leaves the sum at 8.
    m_duration += frame->duration;
    m_length += 1;
}

FrameData* MovementBoneData::getFrame(int index) const {
    if (!m_frameList || index < 0) return nullptr;
    // The list holds only key frames: addFrame is its one writer.
    return static_cast<FrameData*>(m_frameList->objectAtIndex(static_cast<std::size_t>(index)));
}

} // namespace Kelvra::KvArmature
