/*
 * Holds an armature's bones in a dictionary that init creates and setBoneDatas can exchange; the
 * destructor gives up the reference to whichever one is current.
 */
#include "armature/datas/ArmatureData.h"

#include "armature/datas/BoneData.h"
#include "engine/base/Dictionary.h"

namespace Kelvra::KvArmature {

ArmatureData* ArmatureData::create() {
    auto* data = new ArmatureData();
    data->init();
    data->autorelease();
    return data;
}

ArmatureData::~ArmatureData() { engine::safeRelease(m_boneDatas); }

bool ArmatureData::init() {
    // A second init keeps the bones already stored.
    if (!m_boneDatas) m_boneDatas = new engine::Dictionary();
    return true;
}

void ArmatureData::setBoneDatas(engine::Dictionary* boneDatas) {
    if (boneDatas == m_boneDatas) return;
    engine::assignRetained(m_boneDatas, boneDatas);
}

BoneData* ArmatureData::getBoneData(const std::string& name) const {
    // An entry that is not a BoneData also gives null.
    return m_boneDatas ? dynamic_cast<BoneData*>(m_boneDatas->objectForKey(name)) : nullptr;
}

} // namespace Kelvra::KvArmature
