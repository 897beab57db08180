/*
 * Forwards the time an action receives to a retained armature. step hands the raw seconds to
 * update, which passes them on, so the one-second duration set during initialisation never scales
 * them.
 */
#include "armature/nodes/BoneAnimate.h"

#include "armature/nodes/Armature.h"

namespace Kelvra::KvArmature {

BoneAnimate* BoneAnimate::create(Armature* armature) {
    auto* action = new BoneAnimate();
    if (!action->initWithAnimation(armature)) {
        // Not autoreleased yet, so a plain delete frees it.
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

BoneAnimate::~BoneAnimate() { engine::safeRelease(m_armature); }

bool BoneAnimate::initWithAnimation(Armature* armature) {
    if (!initWithDuration(1)) return false;
    setAnimation(armature);
    return true;
}

void BoneAnimate::setAnimation(Armature* armature) {
    // Setting the armature already held returns early and leaves its retain count untouched.
    if (armature == m_armature) return;
    engine::assignRetained(m_armature, armature);
}

void BoneAnimate::update(float dt) {
    if (m_armature) m_armature->update(dt);
}

void BoneAnimate::startWithTarget(engine::Node* target) { engine::ActionInterval::startWithTarget(target); }

void BoneAnimate::stop() { engine::ActionInterval::stop(); }

void BoneAnimate::step(float dt) { update(dt); }

} // namespace Kelvra::KvArmature
