/*
 * Poses one joint of a skeleton and manages what it shows. Each update adds the rest pose, the
 * user offset and the tween's pose into two transforms, a scaled one for the bone's display and an
 * unscaled one for its children, and then walks the children. Displays are built in advance from
 * the bone data and switched by index; showing a child armature links it in as a child bone, so
 * the same walk updates it. Child lists retain their bones while parent pointers do not, so
 * removal and destruction have to clear the pointers back.
 */
#include "armature/nodes/Bone.h"

#include "armature/animation/Animation.h"
#include "armature/animation/Tween.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/TextureData.h"
#include "armature/display/BatchNode.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/display/ContourSprite.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "armature/utils/FrameMath.h"
#include "armature/utils/Prefetch.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Kelvra::KvArmature {

namespace {

// Pi divided by 180.
constexpr float kDegreesToRadians = 0.017453292f;
// `m` followed by `p`, as the engine's AffineTransform::concat computes it, inlined for the
// per-frame path.
inline engine::AffineTransform concatenated(const engine::AffineTransform& m, const engine::AffineTransform& p) {
    engine::AffineTransform t;
    t.a = m.a * p.a + m.b * p.c;
    t.b = m.a * p.b + m.b * p.d;
    t.c = m.c * p.a + m.d * p.c;
    t.d = m.c * p.b + m.d * p.d;
    t.tx = m.tx * p.a + m.ty * p.c + p.tx;
    t.ty = m.tx * p.b + m.ty * p.d + p.ty;
    return t;
}

inline engine::AffineTransform transformOf(float a, float b, float c, float d, float tx, float ty) {
    engine::AffineTransform t;
    t.a = a, t.b = b, t.c = c, t.d = d, t.tx = tx, t.ty = ty;
    return t;
}

// Bones whose opacityValid is set, all armatures together (render thread only).
std::size_t bonesImposingOpacity = 0;
// Longest parent chain walked: far beyond any skeleton, short enough to end a looped one quickly.
constexpr int kMaxParentSteps = 100000;

// The sprite's anchor at the sub-texture's pivot (the pivot counts from the top left).
void anchorAtPivot(engine::Sprite* sprite, const TextureData* texture) {
    if (!sprite || !texture || texture->width <= 0 || texture->height <= 0) return;
    // The y axis is flipped: in a texture 100 wide and 50 high, a pivot at 25, 10 gives the anchor
    // 0.25, 0.8. Empty sizes were turned away above, as they would divide by zero.
    sprite->setAnchorPoint(
        engine::Point(texture->pivotX / texture->width, (texture->height - texture->pivotY) / texture->height));
}

// A new contour sprite of the sub-texture's contours, or null when it has none.
ContourSprite* contourSpriteFor(const TextureData* texture) {
    if (!texture || texture->getContourCount() == 0) return nullptr;
    ContourSprite* sprite = ContourSprite::create();
    sprite->addContourDataList(texture->getContourDatas());
    return sprite;
}

bool rendersWithVertexZ(const Armature* armature) {
    const BatchNode* batch = armature ? armature->getDisPlayBatchNode() : nullptr;
    return batch && batch->getRenderType() == BATCHNODE_VERTEXZ;
}

// The bones of a child list in order (stopping at the first entry that is none), each retained
// while the list lives: updating or removing one may change the array. Short lists, the usual
// ones, stay on the stack, so the per-frame walk allocates nothing.
class RetainedBones {
public:
    explicit RetainedBones(const engine::Array* bones) {
        if (!bones) return;
        if (bones->count() > kInline) {
            m_heap.resize(bones->count());
            // Taken after the one resize, because growing the vector later would move the storage
            // under this pointer.
            m_items = m_heap.data();
        }
        for (engine::Ref* entry : *bones) {
            // The list holds only bones (addChildBone is its one writer).
            auto* bone = static_cast<Bone*>(entry);
            if (!bone) break;
            bone->retain();
            m_items[m_size++] = bone;
        }
    }
    ~RetainedBones() {
        // Runs to m_size and not to the capacity, since inline slots beyond it are never filled.
        for (std::size_t i = 0; i < m_size; ++i) m_items[i]->release();
    }
    RetainedBones(const RetainedBones&) = delete;
    RetainedBones& operator=(const RetainedBones&) = delete;

    Bone* const* begin() const { return m_items; }
    Bone* const* end() const { return m_items + m_size; }

private:
    static constexpr std::size_t kInline = 8;
    Bone* m_inline[kInline];
    std::vector<Bone*> m_heap; // sized once, written through m_items
    Bone** m_items = m_inline;
    std::size_t m_size = 0;
};

} // namespace

Bone* Bone::create() {
    auto* bone = new Bone();
    if (!bone->init()) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

Bone* Bone::create(const char* name) {
    auto* bone = new Bone();
    if (!bone->init(name)) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

Bone::~Bone() {
    // Takes the bone out of the shared count. Otherwise the count would stay above zero, and every
    // displayed sprite bone would go on walking to its top parent at each update.
    setOpacityValid(0);
    // A tween that a script moved to another bone must not switch this one's displays.
    if (m_tween && m_tween->getBone() == this) m_tween->init(nullptr);
    // Children that outlive this bone (held elsewhere) must not point back at it.
    if (m_childBones) {
        for (engine::Ref* entry : *m_childBones)
            if (auto* child = dynamic_cast<Bone*>(entry); child && child->m_parentBone == this) child->m_parentBone = nullptr;
    }
    engine::safeRelease(m_childBones);
    engine::safeRelease(m_boneData);
    engine::safeRelease(m_tween);
    engine::safeRelease(m_userNode);
    engine::safeRelease(m_currentDisplayData);
    engine::safeRelease(m_display);
    engine::safeRelease(m_contourSprite);
}

bool Bone::init() { return init(nullptr); }

// A null or empty name leaves the present name alone. Called again, it creates only the parts that
// are missing and resets the user scale.
bool Bone::init(const char* name) {
    if (!m_userNode) {
        m_userNode = Node::create();
        m_userNode->retain();
    }
    // The user offset adds nothing until a script sets it.
    m_userNode->scaleX = 0;
    m_userNode->scaleY = 0;
    if (name && *name) {
        m_name = name;
        m_rawName = name;
    }
    // The bone's own record: setData copies a definition into it and does nothing when it is
    // absent.
    if (!m_boneData) setBoneData(BoneData::create());
    if (!m_tween) setTween(Tween::create(this));
    return true;
}

void Bone::setBoneData(BoneData* data) { engine::assignRetained(m_boneData, data); }

void Bone::setTween(Tween* tween) {
    engine::assignRetained(m_tween, tween);
    // An unretained shortcut into the tween, renewed with every change of tween so that it cannot
    // point into one already released. Without a tween it is null, and update then leaves the bone
    // unplaced.
    m_tweenNode = m_tween ? m_tween->getTweenNode() : nullptr;
}

void Bone::setData(BoneData* data) {
    if (!data || !m_boneData) return;
    m_boneData->copy(data);
    m_name = m_boneData->name;
    m_rawName = m_boneData->name;
    m_parentName = m_boneData->parentName;
    // Written directly and not through setZOrder, so loading data does not raise the armature's
    // index-changed flag.
    m_zOrder = m_boneData->z;
    // Comes last because it uses the new name, both in its messages and in the names of child
    // armatures.
    initDisplayList();
}

// Creates the object for every display in advance and stores it in the display record, so that
// changeDisplayByIndex only has to pick one.
void Bone::initDisplayList() {
    if (!m_boneData || !m_boneData->displayDataList) return;
    ArmatureDataManager* manager = ArmatureDataManager::sharedArmatureDataManager();
    // Walks a copy of the entries, so a change to the list while displays are being built does not
    // disturb the loop.
    for (engine::Ref* entry : std::vector<engine::Ref*>(m_boneData->displayDataList->data())) {
        auto* display = dynamic_cast<DisplayData*>(entry);
        if (!display) break;
        engine::Ref* object = nullptr;
        if (display->isArmature == 0) {
            // The display name is used in two forms: arm looks up the sprite frame arm.png, but
            // the texture data under plain arm.
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(display->name + ".png");
            if (!sprite) engine::log("Bone %s: no sprite frame %s.png", m_name.c_str(), display->name.c_str());
            const TextureData* texture = manager->getTextureData(display->name);
            anchorAtPivot(sprite, texture);
            if (ContourSprite* contour = contourSpriteFor(texture)) display->setContourSprite(contour);
            object = sprite;
        } else if (display->isArmature == 1) {
            // An armature that shows itself, at any depth, or a chain of them too deep to build,
            // loses this display; the rest of it is built.
            if (const char* refusal = Armature::refusesChild(display->name)) {
                engine::log("Bone %s: child armature %s is left out: %s", m_name.c_str(), display->name.c_str(), refusal);
            } else if (Armature* child = Armature::create(display->name.c_str())) {
                // Replaces the definition's name with one made from bone and display: bone hand
                // showing sword gives handsword_child. This is the key under which the parent
                // armature records the child and later removes it.
                child->setName(m_name + display->name + "_child");
                object = child;
            }
        }
        // Stays null for a missing frame, a refused child or another kind of display; choosing
        // that index later shows nothing.
        display->setDisplay(object);
    }
}

// ---- hierarchy ----------------------------------------------------------------------------------

void Bone::addChildBone(Bone* child) {
    if (!child) return;
    // A bone under its own descendant would update itself for ever.
    int steps = 0; // a parent chain that a script looped with setParentBone ends the walk too
    // Starts at this bone itself, so making a bone its own child is refused as well.
    for (const Bone* ancestor = this; ancestor && steps < kMaxParentSteps; ancestor = ancestor->m_parentBone, ++steps) {
        if (ancestor == child) {
            engine::log("Bone %s: %s is this bone or above it and cannot become its child", m_name.c_str(),
                        child->m_name.c_str());
            return;
        }
    }
    if (!m_childBones) {
        m_childBones = new engine::Array();
    }
    // A repeated call for the same child changes nothing.
    if (m_childBones->containsObject(child)) return;
    m_childBones->addObject(child);
    child->setParentBone(this);
}

// A null parent means more than clearing a pointer: the bone also leaves its armature's dictionary
// and array.
void Bone::setParentBone(Bone* parent) {
    m_parentBone = parent;
    if (parent) {
        m_parentName = parent->getName();
        return;
    }
    // removeBone clears the bone's armature and then asks it to leave its parent, but m_parentBone
    // is null by now, so the two methods do not call each other endlessly.
    if (Armature* armature = m_armature) armature->removeBone(m_name.c_str());
    m_armature = nullptr;
    m_parentName.clear();
}

// Climbs to the topmost ancestor, which for the bones of an attached child armature is the
// outermost armature. A bone without a parent gets null.
Bone* Bone::getParentFrameBone() {
    Bone* top = m_parentBone;
    // A parent chain that loops back must not hang the lookup.
    for (int steps = 0; top && top->m_parentBone && steps < kMaxParentSteps; ++steps) top = top->m_parentBone;
    return top;
}

// Takes the subtree apart from the bottom up: each descendant is detached, leaves the armature and
// loses its display before the child itself does.
void Bone::removeChildBone(Bone* child) {
    if (!child || !m_childBones || !m_childBones->containsObject(child)) return;
    child->retain();
    {
        // The snapshot is needed because each call in the loop shortens the list being read. The
        // block ends its references before the child is detached.
        const RetainedBones grandchildren(child->m_childBones);
        for (Bone* grandchild : grandchildren) child->removeChildBone(grandchild);
    }
    child->setParentBone(nullptr);
    child->setDisplay(nullptr);
    m_childBones->removeObject(child);
    child->release();
}

void Bone::removeFromParent() {
    if (m_parentBone) m_parentBone->removeChildBone(this);
}

// The gentler removal: grandchildren stay in the child's list and only have their display index
// set to -1, and the child keeps its own display. This lets a child armature be linked in again as
// a whole.
void Bone::removeChildBone2(Bone* child) {
    if (!child || !m_childBones || !m_childBones->containsObject(child)) return;
    child->retain();
    {
        const RetainedBones grandchildren(child->m_childBones);
        for (Bone* grandchild : grandchildren) grandchild->changeDisplayByIndex(-1, 0);
    }
    child->setParentBone(nullptr);
    m_childBones->removeObject(child);
    child->release();
}

void Bone::removeFromParent2() {
    if (m_parentBone) m_parentBone->removeChildBone2(this);
}

void Bone::childrenAlloc() {
    engine::safeRelease(m_childBones);
    m_childBones = new engine::Array();
}

// ---- update -------------------------------------------------------------------------------------

void Bone::update(float dt) {
    // A bone outside any armature is not posed, and an armature has its child transform set by
    // Armature::update; both still walk their children below.
    if (m_armature && !isArmature()) {
        if (m_tween) m_tween->update(dt);
        // A bone that shows nothing is not placed, and neither are its child bones.
        if (m_displayIndex == -1) return;
        if (m_boneData && m_userNode && m_tweenNode) {
            const Node* rest = m_boneData;
            const Node* user = m_userNode;
            const Node* pose = m_tweenNode;
            // Offsets and angles of all three poses add up: a rest x of 10, a user x of 2 and a
            // tween x of 5 place the bone at 17.
            const float x = rest->x + user->x + pose->x;
            const float y = rest->y + user->y + pose->y;
            const float angleX = rest->skewX + user->skewX + pose->skewX;
            const float angleY = rest->skewY + user->skewY + pose->skewY;
            const float cosY = static_cast<float>(std::cos(static_cast<double>(angleY)));
            const float sinY = static_cast<float>(std::sin(static_cast<double>(angleY)));
            float cosX, sinX;
            if (angleX == -angleY) {
                // A plain rotation (the usual case): cosine is even and sine odd, exactly so in
                // double precision, so the second angle costs nothing.
                cosX = cosY;
                sinX = -sinY;
            } else {
                cosX = static_cast<float>(std::cos(static_cast<double>(angleX)));
                sinX = static_cast<float>(std::sin(static_cast<double>(angleX)));
            }
            const bool hasChildren = m_childBones && m_childBones->count() > 0;
            if (m_display) {
                // Scale is the sum of the user and tween values alone; the rest pose takes no part
                // in it.
                const float sx = user->scaleX + pose->scaleX;
                const float sy = user->scaleY + pose->scaleY;
                m_worldTransform = transformOf(sx * cosY, sx * sinY, sy * sinX, sy * cosX, x, y);
            }
            // Carries no scale, so enlarging a bone's display does not enlarge the bones below it:
            // at angle 0 and scale 2, a is 2 in the world transform but 1 here.
            if (hasChildren) m_childTransform = transformOf(cosY, sinY, sinX, cosX, x, y);
            if (m_parentBone) {
                // The parent's child transform is already current, because a parent is placed
                // before its children are walked. With an unrotated parent at x 100, a bone at x
                // 10 lands at 110.
                m_worldTransform = concatenated(m_worldTransform, m_parentBone->m_childTransform);
                if (hasChildren) m_childTransform = concatenated(m_childTransform, m_parentBone->m_childTransform);
            }
        }
        if (m_display) updateDisplay();
    }
    // An armature or a bone without an armature gets here too, so a nested skeleton is updated in
    // the same walk.
    const RetainedBones children(m_childBones);
    for (Bone* child : children) {
        child->update(dt);
        // Applied after the child's update, so a display that the child switched to just now gets
        // the state as well. Hidden wins over shown, and with neither flag set the child is left
        // alone.
        if (m_displayHidden)
            child->hidenDisPlay();
        else if (m_displayShown)
            child->showDisplay();
    }
}

void Bone::prefetchParts() const {
    // Of the pose records, only the transform and colour fields at their start are read.
    prefetchLines<sizeof(Tween)>(m_tween);
    prefetchLines<sizeof(Node)>(m_tweenNode);
    prefetchLines<sizeof(Node)>(m_userNode);
    prefetchLines<sizeof(Node)>(m_boneData);
    prefetchLines<sizeof(engine::Sprite)>(m_display);
    prefetchLines<sizeof(engine::Array)>(m_childBones);
    prefetchLines<sizeof(DisplayData)>(m_currentDisplayData);
}

void Bone::updateDisplay() {
    Armature* armature = m_armature;
    const FrameData* pose = m_tweenNode;
    // The transform is set before the check below, so a display without display data or tween pose
    // is still placed.
    if (m_display) m_display->setAdditionalTransform(m_worldTransform);
    if (!m_currentDisplayData || !pose) return;
    // Factors given to the whole armature; 1 leaves the pose's colour and opacity as they are.
    const float plusOpacity = armature ? armature->m_plusOpacity : 1;
    const float plusRed = armature ? armature->m_plusRed : 1;
    const float plusGreen = armature ? armature->m_plusGreen : 1;
    const float plusBlue = armature ? armature->m_plusBlue : 1;
    if (m_currentDisplayData->isArmature == 0) {
        if (m_displaySprite) m_displaySprite->setDirtyRecursively(true);
        if (m_contourSprite) m_contourSprite->setAdditionalTransform(m_worldTransform);
        if (!m_display) return;
        // Under vertex z the pose's colour and opacity are not applied, though an imposed opacity
        // still is.
        const bool tinted = !rendersWithVertexZ(armature);
        // The walk to the top of the hierarchy only matters while some bone imposes its opacity.
        const Bone* top = bonesImposingOpacity ? getParentFrameBone() : nullptr;
        // Only the topmost bone can impose its opacity; the mark on a bone in between has no
        // effect here.
        const bool imposed = top && top->m_opacityValid;
        if (!m_displayIsPlainSprite) {
            // A node of another class may do more in its setters: it gets every call, in order.
            if (tinted) {
                // A pose alpha of 200 with an opacity factor of 0.5 sets 100.
                m_display->setOpacity(lowByte(static_cast<float>(pose->alpha) * plusOpacity));
                m_display->setColor(engine::Color3B(lowByte(static_cast<float>(pose->red) * plusRed),
                                                    lowByte(static_cast<float>(pose->green) * plusGreen),
                                                    lowByte(static_cast<float>(pose->blue) * plusBlue)));
            }
            // Set after the pose's opacity, so that the imposed value wins.
            if (imposed) m_display->setOpacity(top->m_opacity);
            return;
        }
        // A plain sprite's colour and opacity follow from the last values set and its parent's,
        // which it keeps up to date itself: an unchanged value need not be set again.
        if (tinted) {
            const engine::Color3B color(lowByte(static_cast<float>(pose->red) * plusRed),
                                        lowByte(static_cast<float>(pose->green) * plusGreen),
                                        lowByte(static_cast<float>(pose->blue) * plusBlue));
            // Makes the same choice as the two calls for other node classes, but sets one final
            // value.
            const uint8_t opacity = imposed ? top->m_opacity : lowByte(static_cast<float>(pose->alpha) * plusOpacity);
            if (m_display->getOpacity() != opacity) m_display->setOpacity(opacity);
            if (!(m_display->getColor() == color)) m_display->setColor(color);
        } else if (imposed && m_display->getOpacity() != top->m_opacity) {
            m_display->setOpacity(top->m_opacity);
        }
        return;
    }
    // A child armature's bones colour their own displays with the factors handed down here.
    const RetainedBones children(m_childBones);
    for (Bone* child : children) {
        // Factors multiply down the nesting: a red of 128 under a factor of 1 hands down about
        // 0.5, and a further level at 128 about 0.25. They take effect through a child armature,
        // since updateDisplay reads them from the bone's armature.
        child->setPlusColor(static_cast<float>(pose->red) * plusRed / 255, static_cast<float>(pose->green) * plusGreen / 255,
                            static_cast<float>(pose->blue) * plusBlue / 255);
        child->setPlusOpacity(plusOpacity * static_cast<float>(pose->alpha) / 255);
    }
}

// ---- display ------------------------------------------------------------------------------------

int Bone::spriteZOrder(int zOrder) const {
    // With bones hanging directly on their armatures, p1 is the armature and p2 the bone showing
    // it, and so on outwards. The outermost bone weighs most: a bone with z 3 in a child armature
    // shown by a bone with z 2 gets 2 * 10000 + 3 * 100 = 20300, before the argument and the
    // offset are added.
    const Bone* p1 = m_parentBone;
    const Bone* p2 = p1 ? p1->m_parentBone : nullptr;
    const Bone* p3 = p2 ? p2->m_parentBone : nullptr;
    const Bone* p4 = p3 ? p3->m_parentBone : nullptr;
    int64_t z;
    if (!p1 || !p2)
        z = int64_t(10000) * m_zOrder;
    else if (!p3 || !p4)
        z = int64_t(10000) * p2->m_zOrder + int64_t(100) * m_zOrder;
    else
        z = int64_t(10000) * p4->m_zOrder + int64_t(100) * p2->m_zOrder + m_zOrder;
    z += int64_t(zOrder) + m_zorderOffset;
    return static_cast<int>(static_cast<uint32_t>(z)); // data z-orders are small; extreme ones wrap
}

// Unlinks the child armature but leaves its display sprite in its parent node: dropDisplay only
// gives up this bone's reference, so setDisplay later finds nothing to remove. Without a child
// armature it does nothing, which lets callers use it freely.
void Bone::removeChildArmature() {
    Armature* child = m_childArmature;
    if (!child) return;
    // removeBone2 drops the references of the dictionary, the array and the child list, while the
    // child is still used here.
    child->retain();
    if (m_armature) {
        m_armature->removeBone2(child->getName().c_str());
        dropDisplay();
    }
    m_childArmature = nullptr;
    child->release();
}

void Bone::changeDisplayByIndex(int index, int zOrder) {
    // The same index is a no-op, so reloading the display in use takes a reset to -1 first, as
    // addSpriteDisplay does.
    if (isArmature() || index == m_displayIndex) return;
    m_displayIndex = index;
    if (index == -1) {
        if (m_childArmature) {
            removeChildArmature();
            // Covers a bone without an armature, for which removeChildArmature leaves the display
            // in place.
            dropDisplay();
            return;
        }
        if (m_display) {
            m_display->removeFromParentAndCleanup(true);
            dropDisplay();
        }
        return;
    }

    engine::Array* displays = m_boneData ? m_boneData->displayDataList : nullptr;
    DisplayData* data = (displays && index >= 0) ? dynamic_cast<DisplayData*>(displays->objectAtIndex(
                                                       static_cast<std::size_t>(index)))
                                                 : nullptr;
    if (!data) {
        // A display the bone does not have shows nothing.
        engine::log("Bone %s: no display %d", m_name.c_str(), index);
        // The method goes on with null data, so setDisplay(nullptr) at the end also clears a
        // sprite shown before.
        removeChildArmature();
    }
    engine::assignRetained(m_currentDisplayData, data);
    engine::safeRelease(m_contourSprite);
    m_contourSprite = nullptr;

    engine::Node* shown = nullptr;
    if (data && data->isArmature == 0) {
        removeChildArmature();
        shown = dynamic_cast<engine::Node*>(data->getDisplay());
        if (shown) {
            // A new sprite starts with the opacity of the topmost bone, whether or not that bone
            // imposes it on later updates.
            if (Bone* top = getParentFrameBone()) shown->setOpacity(top->m_opacity);
            // Without a batch name the sprite joins the batch that holds the armature's display,
            // at a z-order worked out from the hierarchy. A named batch gets it without a z-order
            // and takes over vertex z rendering from the armature's batch.
            if (data->batchNodeName.empty()) {
                engine::Node* batch = (m_armature && m_armature->getDisplay()) ? m_armature->getDisplay()->getParent()
                                                                               : nullptr;
                if (batch)
                    batch->addChild(shown, spriteZOrder(zOrder));
                else
                    engine::log("Bone %s: the armature has no batch to show a sprite in", m_name.c_str());
            } else if (BatchNode* batch = BatchNodeManager::sharedBatchNodeManager()->getBatchNode(data->batchNodeName)) {
                batch->addChild(shown);
                if (rendersWithVertexZ(m_armature)) {
                    batch->setRenderType(BATCHNODE_VERTEXZ);
                    engine::log("%s  change display and RenderType is BATCHNODE_VERTEXZ!", m_name.c_str());
                }
            }
            if (ContourSprite* contour = data->getContourSprite()) {
                // Keeps the contour alive between leaving its old parent and joining the current
                // layer.
                contour->retain();
                contour->removeFromParentAndCleanup(true);
                if (engine::Layer* layer = BatchNodeManager::sharedBatchNodeManager()->getCurrentLayer())
                    layer->addChild(contour);
                setContourSprite(contour);
                contour->release();
            }
        }
    } else if (data && data->isArmature == 1) {
        removeChildArmature();
        if (auto* child = dynamic_cast<Armature*>(data->getDisplay())) {
            // Showing a child armature starts its first movement, whatever it was playing before.
            if (child->getAnimation()) child->getAnimation()->playByIndex(0);
            child->setZOrder(zOrder);
            shown = child->getDisplay();
            m_childArmature = child;
            // Recorded with this bone as its parent: update then reaches the child through the
            // child list, after this bone has placed the child's display sprite.
            if (m_armature) m_armature->addBone(child, m_name.c_str());
        }
    }

    if (m_display) {
        // Passes the depth of the old display on, so a switch keeps the bone's place among the
        // others. It has to happen before setDisplay lets the old node go.
        if (shown && rendersWithVertexZ(m_armature)) shown->setVertexZ(m_display->getVertexZ());
    } else if (m_armature) {
        m_armature->setBonesIndexChanged(true);
    }
    setDisplay(shown);
}

// Replaces the display at index, or appends one when the index is negative or past the end: with
// two displays, index 5 creates the third.
void Bone::addSpriteDisplay(const char* frameName, const char* batchName, int index) {
    const std::string frame = frameName ? frameName : "";
    const std::string batchNodeName = batchName ? batchName : "";
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) engine::log("Bone %s: no sprite frame %s", m_name.c_str(), frame.c_str());
    BatchNodeManager* batches = BatchNodeManager::sharedBatchNodeManager();
    // Only loads the batch onto the current layer (an empty name loads nothing).
    if (!batchNodeName.empty()) batches->getBatchNode(batchNodeName);
    if (!m_boneData) return;
    if (!m_boneData->displayDataList) m_boneData->init(); // bone data a script made without its init
    engine::Array* displays = m_boneData->displayDataList;
    DisplayData* data = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= displays->count()) {
        data = DisplayData::create();
        displays->addObject(data);
    } else {
        data = dynamic_cast<DisplayData*>(displays->objectAtIndex(static_cast<std::size_t>(index)));
        if (!data) return;
        if (ContourSprite* contour = data->getContourSprite()) {
            // The old contour sprite is taken off the layer before the record may get a new one.
            if (engine::Layer* layer = batches->getCurrentLayer()) layer->removeChild(contour, true);
        }
    }
    data->isArmature = 0;
    data->setDisplay(sprite);
    data->name = frame;
    data->batchNodeName = batchNodeName;
    // The sub-texture is named after the frame without its extension.
    const std::size_t dot = frame.rfind('.');
    const TextureData* texture =
        ArmatureDataManager::sharedArmatureDataManager()->getTextureData(dot == std::string::npos ? frame : frame.substr(0, dot));
    anchorAtPivot(sprite, texture);
    if (ContourSprite* contour = contourSpriteFor(texture)) data->setContourSprite(contour);
    // The entry on screen was replaced, so the index is reset to get past the same-index check and
    // show the new sprite at once.
    if (index == m_displayIndex) {
        m_displayIndex = -1;
        changeDisplayByIndex(index, 0);
    }
}

void Bone::setDisplay(engine::Node* display) {
    // Setting the same node again must not take it out of its parent, hence the comparison.
    if (m_display && m_display != display) m_display->removeFromParentAndCleanup(true);
    engine::assignRetained(m_display, display);
    noteDisplayClass();
}

// Unlike setDisplay(nullptr), this leaves the node in its parent, either because it was removed
// already or because a child armature still uses it.
void Bone::dropDisplay() {
    engine::safeRelease(m_display);
    m_display = nullptr;
    noteDisplayClass();
}

// Works the class out once per change, so the per-frame path needs no type checks. Every change of
// m_display has to end here, or the cached sprite pointer would be stale.
void Bone::noteDisplayClass() {
    m_displaySprite = dynamic_cast<engine::Sprite*>(m_display);
    // Compares the exact class, so a subclass of Sprite counts as not plain and gets every setter
    // call.
    m_displayIsPlainSprite = m_display && typeid(*m_display) == typeid(engine::Sprite);
}

void Bone::setContourSprite(ContourSprite* sprite) {
    if (m_contourSprite && m_contourSprite != sprite) m_contourSprite->removeFromParentAndCleanup(true);
    engine::assignRetained(m_contourSprite, sprite);
}

void Bone::showDisplay() {
    // Stays set when the bone is hidden later; update tests the hidden flag first, so that does no
    // harm.
    m_displayShown = true;
    m_displayHidden = false;
    if (m_display) m_display->setVisible(true);
}

void Bone::hidenDisPlay() {
    m_displayHidden = true;
    if (m_display) m_display->setVisible(false);
}

// ---- user offset, order and colour --------------------------------------------------------------

void Bone::setPosition(float x, float y) {
    // These setters write an offset that is added to the rest and tween poses, not an absolute
    // placement; it shows at the next update.
    setDirty(true);
    if (!m_userNode) return;
    m_userNode->x = x;
    m_userNode->y = y;
}

void Bone::setPositionX(float x) {
    setDirty(true);
    if (m_userNode) m_userNode->x = x;
}

void Bone::setPositionY(float y) {
    setDirty(true);
    if (m_userNode) m_userNode->y = y;
}

void Bone::setRotation(float degrees) {
    setDirty(true);
    if (!m_userNode) return;
    // Opposite signs make a plain rotation: 90 degrees stores about 1.571 and -1.571. If the other
    // poses only rotate too, update can reuse one sine and cosine.
    m_userNode->skewX = degrees * kDegreesToRadians;
    m_userNode->skewY = -degrees * kDegreesToRadians;
}

void Bone::setScale(float scale) {
    setDirty(true);
    if (!m_userNode) return;
    // Added to the tween's scale and not multiplied with it: 0.5 on a tween scale of 1 shows the
    // display at 1.5, and 0 changes nothing.
    m_userNode->scaleX = scale;
    m_userNode->scaleY = scale;
}

void Bone::setScaleX(float scale) {
    setDirty(true);
    if (m_userNode) m_userNode->scaleX = scale;
}

void Bone::setScaleY(float scale) {
    setDirty(true);
    if (m_userNode) m_userNode->scaleY = scale;
}

void Bone::setZOrder(int z) {
    if (z == m_zOrder) return;
    m_zOrder = z;
    if (m_armature) m_armature->setBonesIndexChanged(true);
}

// Also marks the opacity as imposed. Set on the topmost bone, it replaces the pose's opacity on
// the sprites below it.
void Bone::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    setOpacityValid(1);
}

void Bone::setOpacityValid(uint8_t valid) {
    // Counts only changes between zero and non-zero, so setting the mark twice adds one, and
    // clearing it once takes that one away.
    if ((m_opacityValid != 0) != (valid != 0)) {
        if (valid)
            ++bonesImposingOpacity;
        else
            --bonesImposingOpacity;
    }
    m_opacityValid = valid;
}

void Bone::setPlusColor(float red, float green, float blue) {
    m_plusRed = red;
    m_plusGreen = green;
    m_plusBlue = blue;
}

// A null pointer skips that channel.
void Bone::getPlusColor(float* red, float* green, float* blue) const {
    if (red) *red = m_plusRed;
    if (green) *green = m_plusGreen;
    if (blue) *blue = m_plusBlue;
}

} // namespace Kelvra::KvArmature
