#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Array;
class Node;
class Sprite;
} // namespace engine

namespace Kelvra::KvArmature {

class Armature;
class BoneData;
class ContourSprite;
class DisplayData;
class FrameData;
class Node;
class Tween;

// The run-time bone of an armature. It keeps its own copy of the bone's definition, owns the tween
// whose pose it reads, and shows one display at a time: a sprite in a batch, or a whole child
// armature. Each update it combines rest pose, user offset and tween pose into a transform,
// concatenates it with its parent's, hands it to the display node and updates its child bones.
// A bone is no scene node: its displays live in sprite batches and it drives them.
class Bone : public engine::Ref {
public:
    // construct, init, autorelease
    static Bone* create();
    static Bone* create(const char* name);
    ~Bone() override;

    // One step: the tween, the transform, the display, then the child bones.
    void update(float dt) override;
    // Creates the user offset (scales 0), the bone data and the tween; true.
    virtual bool init();
    // init, with `name` as the bone's name and raw name (null or empty: none).
    virtual bool init(const char* name);
    // Creates the display objects of every display of the bone data.
    virtual void initDisplayList();
    // Added to the z-order of the sprite display (set by the movement player).
    virtual int getzorderOffset() const { return m_zorderOffset; }
    virtual void setzorderOffset(int offset) { m_zorderOffset = offset; }
    // The bone's key in its armature's bone dictionary.
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    // The name of the bone's track in a movement.
    virtual const std::string& getRawName() const { return m_rawName; }
    virtual void setRawName(const std::string& name) { m_rawName = name; }
    // The parent bone's name; empty without parent.
    virtual const std::string& getParentName() const { return m_parentName; }
    virtual void setParentName(const std::string& name) { m_parentName = name; }
    // The bone's own copy of its definition (retained); null for an armature.
    virtual BoneData* getBoneData() const { return m_boneData; }
    // Replaces the bone data (retaining the new one: the bone gives back what it holds).
    virtual void setBoneData(BoneData* data);
    // The armature the bone is registered in; may be null.
    virtual Armature* getArmature() const { return m_armature; }
    virtual void setArmature(Armature* armature) { m_armature = armature; }
    // The child armature being shown; may be null.
    virtual Armature* getChildArmature() const { return m_childArmature; }
    virtual void setChildArmature(Armature* armature) { m_childArmature = armature; }
    // The bone's interpolator; null for an armature.
    virtual Tween* getTween() const { return m_tween; }
    // Replaces the tween (retained likewise) and reads its pose from then on.
    virtual void setTween(Tween* tween);
    // Set by every user-offset setter; an armature refreshes its transform while it is set.
    virtual const bool& getDirty() const { return m_dirty; }
    virtual void setDirty(const bool& dirty) { m_dirty = dirty; }
    // True for an Armature.
    virtual bool isArmature() const { return false; }

    // Copies `data` into the bone's own bone data and builds the display objects.
    void setData(BoneData* data);

    // ---- hierarchy ----
    // Appends `child` (once) and makes this bone its parent.
    void addChildBone(Bone* child);
    // The parent; with none, the bone leaves its armature.
    void setParentBone(Bone* parent);
    Bone* getParentBone() const { return m_parentBone; }
    // The top of the parent chain (for a bone of a top-level armature: that armature).
    Bone* getParentFrameBone();
    // Takes `child` and its whole subtree apart and detaches the child's display.
    void removeChildBone(Bone* child);
    void removeFromParent();
    // Takes `child` off this bone and hides its child bones (the path of a child armature).
    void removeChildBone2(Bone* child);
    void removeFromParent2();
    // Replaces the child list by an empty one.
    void childrenAlloc();
    // The child bones in the order added; may be null.
    const engine::Array* getChildBones() const { return m_childBones; }

    // ---- display ----
    // Shows display `index` of the bone data (-1: none), a sprite at the z-order that the bone's
    // depth, `zOrder` and the offset give.
    void changeDisplayByIndex(int index, int zOrder);
    // Puts a sprite of the frame `frameName` into display `index` (appended when out of range),
    // in the batch `batchName`, and shows it at once when it is the display shown.
    void addSpriteDisplay(const char* frameName, const char* batchName, int index);
    // The display node: removes the one held from its parent first. Retained.
    void setDisplay(engine::Node* display);
    engine::Node* getDisplay() const { return m_display; }
    // The contour sprite of the display shown: removes the one held from its parent first.
    void setContourSprite(ContourSprite* sprite);
    ContourSprite* getContourSprite() const { return m_contourSprite; }
    // Shows the display, and the child bones' at each update.
    void showDisplay();
    // Hides the display now, and the child bones' at each update (wins over showDisplay).
    void hidenDisPlay();
    // Hands the transform and colours to the display node.
    void updateDisplay();
    // The display shown (-1: none).
    int getDisplayIndex() const { return m_displayIndex; }

    // ---- user offset (each marks the bone dirty) ----
    // Offset position, in points.
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    // Offset rotation, in degrees clockwise.
    void setRotation(float degrees);
    // Offset scale, added to the tween's (so 1 doubles a bone whose tween scale is 1).
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The user offset record.
    Node* getUserNode() const { return m_userNode; }
    // The pose the tween writes; null for an armature.
    FrameData* getTweenNode() const { return m_tweenNode; }

    // ---- order and colour ----
    // The bone's z-order; a change tells the armature that the bone order changed.
    void setZOrder(int z);
    int getZOrder() const { return m_zOrder; }
    // Opacity this bone, as the top of a hierarchy, imposes on its displays once set.
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    // 1 once setOpacity was called: the opacity then applies at every update.
    uint8_t getOpacityValid() const { return m_opacityValid; }
    void setOpacityValid(uint8_t valid);
    // Colour factors (1: unchanged) that this bone, as an armature, hands to its bones' displays.
    void setPlusColor(float red, float green, float blue);
    void getPlusColor(float* red, float* green, float* blue) const;
    // Opacity factor (1: unchanged) likewise.
    void setPlusOpacity(float factor) { m_plusOpacity = factor; }
    float getPlusOpacity() const { return m_plusOpacity; }
    // The display's transform with scale, in the space of the armature display's parent.
    const engine::AffineTransform& getWorldTransform() const { return m_worldTransform; }
    // The transform handed to the child bones (without scale).
    const engine::AffineTransform& getChildTransform() const { return m_childTransform; }

    // Asks the memory system for the objects that an update of this bone reads (a hint only).
    void prefetchParts() const;

protected:
    // Releases the display node and forgets it (without detaching it).
    void dropDisplay();
    // Notes the class of the display node held, for the per-frame path.
    void noteDisplayClass();
    // The z-order of the sprite display: bone depth weighs the ancestors' z-orders.
    int spriteZOrder(int zOrder) const;
    // Takes the shown child armature off this bone.
    void removeChildArmature();

    float m_plusOpacity = 1;
    float m_plusRed = 1, m_plusGreen = 1, m_plusBlue = 1;
    bool m_displayShown = false;
    bool m_displayHidden = false;
    int m_zorderOffset = 0;
    std::string m_name;
    std::string m_rawName;
    std::string m_parentName;
    BoneData* m_boneData = nullptr; // retained
    Armature* m_armature = nullptr;
    Armature* m_childArmature = nullptr;
    Tween* m_tween = nullptr; // retained
    bool m_dirty = true;
    engine::AffineTransform m_worldTransform;
    engine::AffineTransform m_childTransform;
    FrameData* m_tweenNode = nullptr;
    Node* m_userNode = nullptr; // retained
    int m_displayIndex = -1;
    DisplayData* m_currentDisplayData = nullptr; // retained: a new bone data must not leave it dangling
    int m_zOrder = 0;
    engine::Node* m_display = nullptr;        // retained: a script may hand in a node nobody else holds
    engine::Sprite* m_displaySprite = nullptr; // m_display when it is a sprite, else null
    bool m_displayIsPlainSprite = false;      // m_display is of the engine's sprite class itself
    ContourSprite* m_contourSprite = nullptr; // retained
    engine::Array* m_childBones = nullptr;    // retained
    Bone* m_parentBone = nullptr;
    uint8_t m_opacity = 255;
    uint8_t m_opacityValid = 0;
};

} // namespace Kelvra::KvArmature
