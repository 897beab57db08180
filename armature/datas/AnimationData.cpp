/*
 * Keeps each movement in a dictionary for lookup by name and its name in a separate list for
 * order, so both have to be filled together through addMovment.
 */
#include "armature/datas/AnimationData.h"

#include "armature/datas/MovementData.h"
#include "engine/base/Dictionary.h"

namespace Kelvra::KvArmature {

AnimationData* AnimationData::create() {
    auto* data = new AnimationData();
    data->init();
    data->autorelease();
    return data;
}

AnimationData::~AnimationData() { engine::safeRelease(m_movDataDic); }

bool AnimationData::init() {
    if (!m_movDataDic) m_movDataDic = new engine::Dictionary();
    return true;
}

MovementData* AnimationData::getMovment(const std::string& name) const {
    // An entry of another type gives null, just like a missing name.
    return m_movDataDic ? dynamic_cast<MovementData*>(m_movDataDic->objectForKey(name)) : nullptr;
}

void AnimationData::addMovment(const std::string& name, MovementData* movement) {
    if (!m_movDataDic) m_movDataDic = new engine::Dictionary();
    m_movDataDic->setObject(movement, name);
    m_movNames.push_back(name);
}

} // namespace Kelvra::KvArmature
