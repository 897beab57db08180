#pragma once

#include "engine/actions/ActionInterval.h"

namespace Kelvra::KvArmature {

class Armature;

// An action that drives an armature from the action manager: each frame advances the armature by
// the frame's elapsed time. It never finishes.
class BoneAnimate : public engine::ActionInterval {
public:
    // construct, initWithAnimation, autorelease; null when the action cannot be set up.
    static BoneAnimate* create(Armature* armature);
    ~BoneAnimate() override;
    // A one-second interval action bound to `armature`.
    bool initWithAnimation(Armature* armature);

    // The armature driven (retained).
    Armature* getAnimation() const { return m_armature; }
    void setAnimation(Armature* armature);

    // Copies need a copy of the armature, which armatures do not offer: null.
    Ref* copy() const override { return nullptr; }
    // Advances the armature by `dt` seconds.
    void update(float dt) override;
    bool isDone() const override { return false; }
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    // Each frame goes straight to update with the frame's seconds.
    void step(float dt) override;
    // A driver has no reverse: null.
    BoneAnimate* reverse() const { return nullptr; }

private:
    Armature* m_armature = nullptr;
};

} // namespace Kelvra::KvArmature
