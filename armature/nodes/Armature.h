#pragma once

#include "armature/nodes/Bone.h"

#include "engine/base/Color.h"

#include <string>
#include <vector>

namespace engine {
class Action;
class Dictionary;
class Sprite;
} // namespace engine

namespace Kelvra::KvArmature {

class Animation;
class ArmatureAnimationCallback;
class ArmatureData;
class ArmatureMap;
class BatchNode;

// A skeleton built from a named armature definition: its bones (parents first), its movement
// player bound to the animation of the same name, the batch of its atlas image and an empty
// display sprite in it whose transform places the whole skeleton. Each update advances the
// movement, then the bones. An armature can stand as the display of another armature's bone.
// Every live armature is kept in a registry of 10000 slots keyed by an internal z-order.
class Armature : public Bone {
public:
    // Slots of the live-armature registry.
    static constexpr int ARMATURE_MAX_COUNT = 10000;
    // Deepest nesting of child armatures that is built (the outermost armature is level 1).
    static constexpr int kMaxChildArmatureDepth = 64;
    // Most child armatures built, at every depth together, under one outermost armature.
    static constexpr int kMaxChildArmatures = 1024;

    // Why a bone of an armature being built may not show the child armature `name`: it is one of
    // the armatures being built around it (a cycle), it would nest deeper than
    // kMaxChildArmatureDepth, or kMaxChildArmatures are built already. Null when it may.
    static const char* refusesChild(const std::string& name);

    // construct, init, autorelease; the armature registers itself in the live-armature registry.
    static Armature* create(const char* name);
    ~Armature() override;
    // Builds the armature of that name from the data manager's records.
    bool init(const char* name) override;
    // Refreshes the placement when needed, advances the movement (which may raise events), then
    // updates the bones.
    void update(float dt) override;
    bool isArmature() const override { return true; }

    // The movement player (retained).
    virtual Animation* getAnimation() const { return m_animation; }
    virtual void setAnimation(Animation* animation);
    // The batch of the atlas image; may be null (no layer registered, or no image).
    virtual BatchNode* getDisPlayBatchNode() const { return m_disPlayBatchNode; }
    virtual void setDisPlayBatchNode(BatchNode* batch);
    // Set when a bone's z-order or first display changes; only scripts read or clear it.
    virtual const bool& getBonesIndexChanged() const { return m_bonesIndexChanged; }
    virtual void setBonesIndexChanged(const bool& changed) { m_bonesIndexChanged = changed; }
    // The definition (retained: it outlives a removal from the data manager); may be null.
    virtual ArmatureData* getArmatureData() const { return m_armatureData; }
    virtual void setArmatureData(ArmatureData* data);
    // The receiver of movement events (not retained); may be null.
    virtual ArmatureAnimationCallback* getAnimationCallback() const { return m_animationCallback; }
    virtual void setAnimationCallback(ArmatureAnimationCallback* callback);

    // The bone of that name, or null.
    Bone* getBone(const char* name) const;
    // Every bone and attached child armature by name, in the order added.
    engine::Dictionary* getBoneDic() const { return m_boneDic; }
    // The same objects in the order added.
    engine::Array* getBoneArray() const { return m_boneArray; }
    // Registers `bone` under its name as a child of the bone `parentName` (the armature itself
    // when there is no such bone).
    void addBone(Bone* bone, const char* parentName);
    // Unregisters the bone of that name and takes its subtree apart.
    void removeBone(const char* name);
    // Unregisters a child armature of that name and takes it off its bone.
    void removeBone2(const char* name);
    // Creates the bone of that name (its parents first) from the armature data.
    void createBone(const char* name, int index);

    // Hands a movement event to the callback, if one is set.
    void onMovementEvent(const char* type, const char* movementId);
    // The display sprite that places the skeleton.
    engine::Node* getDisplay() const { return m_display; }

    // These move the display sprite (and mark the armature dirty).
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    // Rotation in degrees clockwise.
    void setRotation(float degrees);
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    void setColor(const engine::Color3B& color);

    // The armature's z-order, stored as a float and returned truncated.
    void setZOrder(int z) { m_armatureZOrder = static_cast<float>(z); }
    int getZOrder() const;
    // A second z-order that nothing writes (0).
    int getZOrder2() const;
    // The armature's key in the live-armature registry.
    float getInternalZOrder() const { return m_internalZOrder; }

    // Shows or hides every bone keyed `name`.
    void setChildVisible(const char* name, bool visible);
    // Runs `action` on the display node of every bone keyed `name`.
    void childRunAction(const char* name, engine::Action* action);

    // Registers the armature under the first free key from where the last search stopped.
    void internalSort();
    // Takes the armature out of the live-armature registry (which may release it for good).
    void remove_from_dict();
    // Sorts the bones by z-order and gives their displays consecutive z-orders or vertex z from
    // `base + counter`.
    void sortBoneHelper(int base, int& counter);
    // Purges the batch-node manager and the data manager and empties the registry.
    static void shutdown();
    // The live-armature registry; null after a shutdown without a running scene.
    static ArmatureMap* getArmatureMap() { return m_sArmatureMap; }

private:
    friend class Animation;
    friend class ArmatureAnimationCallback;
    void createBone(const char* name, int index, int depth);
    // Movement players bound to this armature (its own and any a script bound to it), which
    // forget it when it goes.
    std::vector<Animation*> m_boundAnimations;

    Animation* m_animation = nullptr; // retained
    BatchNode* m_disPlayBatchNode = nullptr; // retained: a purge of the batches must not leave it dangling
    bool m_bonesIndexChanged = false;
    ArmatureData* m_armatureData = nullptr; // retained
    ArmatureAnimationCallback* m_animationCallback = nullptr;
    engine::Dictionary* m_boneDic = nullptr; // retained
    engine::Array* m_boneArray = nullptr;    // retained
    float m_internalZOrder = 0;
    float m_armatureZOrder = 0;
    float m_zOrder2 = 0;

    static ArmatureMap* m_sArmatureMap;
    static int m_siMaxArmatureZorder;
};

} // namespace Kelvra::KvArmature
