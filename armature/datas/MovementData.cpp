/*
 * Stores a clip's bone tracks by name and its movement-level frames by position. Both containers
 * come from init, which an add method calls again if its container is missing, and lookups return
 * null while theirs is missing.
 */
#include "armature/datas/MovementData.h"

#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementFrameData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace Kelvra::KvArmature {

MovementData* MovementData::create() {
    auto* data = new MovementData();
    data->init();
    data->autorelease();
    return data;
}

MovementData::~MovementData() {
    engine::safeRelease(m_movBoneDataDic);
    engine::safeRelease(m_movFrameDataArr);
}

bool MovementData::init() {
    // Each container is tested on its own, so a second call creates only what is missing and keeps
    // the tracks and frames already stored.
    if (!m_movBoneDataDic) m_movBoneDataDic = new engine::Dictionary();
    if (!m_movFrameDataArr) m_movFrameDataArr = new engine::Array();
    return true;
}

void MovementData::addMovementBoneData(MovementBoneData* track, const std::string& boneName) {
    if (!m_movBoneDataDic) init();
    m_movBoneDataDic->setObject(track, boneName);
}

MovementBoneData* MovementData::getMovementBoneData(const std::string& boneName) const {
    // dynamic_cast passes null through and turns an object of another class into null, so callers
    // have a single case to test.
    return m_movBoneDataDic ? dynamic_cast<MovementBoneData*>(m_movBoneDataDic->objectForKey(boneName)) : nullptr;
}

void MovementData::addMovFrameData(MovementFrameData* frame) {
    if (!frame) return;
    if (!m_movFrameDataArr) init();
    m_movFrameDataArr->addObject(frame);
}

MovementFrameData* MovementData::getMoveFrameData(int index) const {
    // A negative index has to stop here, because the cast below would turn it into a huge unsigned
    // one.
    if (!m_movFrameDataArr || index < 0) return nullptr;
    return dynamic_cast<MovementFrameData*>(m_movFrameDataArr->objectAtIndex(static_cast<std::size_t>(index)));
}

} // namespace Kelvra::KvArmature
