/*
 * Builds a skeleton from a named definition and keeps it running: init gathers the player, batch,
 * display sprite and bones, and update advances the player before the bone tree. Bones are held
 * twice, by name in a dictionary and in order in an array, so adding and removing must change
 * both. Building a bone may build a child armature inside the same call, and a shared list of
 * names under construction bounds that nesting. Finished armatures go into a static registry that
 * retains them, so dropping other references does not end a registered one.
 */
#include "armature/nodes/Armature.h"

#include "armature/animation/Animation.h"
#include "armature/animation/Tween.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/BoneData.h"
#include "armature/display/BatchNode.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/ArmatureAnimationCallback.h"
#include "armature/nodes/ArmatureMap.h"
#include "armature/utils/FrameMath.h"
#include "armature/utils/Prefetch.h"
#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvra::KvArmature {

ArmatureMap* Armature::m_sArmatureMap = new ArmatureMap();
// The key where the next search for a free slot starts. It stays on the last key handed out: with
// keys 0 to 4 taken and 4 here, internalSort steps on to 5.
int Armature::m_siMaxArmatureZorder = 0;

namespace {

// The names of the armatures whose init is running, outermost first: building a bone's child
// armature happens inside its parent's init.
std::vector<std::string>& armaturesBeingBuilt() {
    static std::vector<std::string> names;
    return names;
}

// Child armatures built so far under the outermost armature being built. Without a cycle and
// within the depth bound, bones that each show the next armature twice still build 2^depth of
// them; this count stops that.
int& childArmaturesBuilt() {
    static int count = 0;
    return count;
}

// Keeps an armature's name on that list while its init runs.
class BuildingArmature {
public:
    explicit BuildingArmature(const std::string& name) {
        // An empty list marks the outermost armature, which starts the count over. With three
        // child armatures, one of which builds two of its own, the count ends at 5.
        if (armaturesBeingBuilt().empty()) childArmaturesBuilt() = 0;
        else ++childArmaturesBuilt();
        armaturesBeingBuilt().push_back(name);
    }
    // Nested inits end in reverse order of their start, so the last name is the one this object
    // pushed.
    ~BuildingArmature() { armaturesBeingBuilt().pop_back(); }
    BuildingArmature(const BuildingArmature&) = delete;
    BuildingArmature& operator=(const BuildingArmature&) = delete;
};

} // namespace

// Asked by Bone::initDisplayList before it creates the child, so the list still ends with the
// armature whose bone asks. With A and B being built, a bone of B that shows A is refused as a
// cycle. With 64 names on the list a further child would be level 65 and is refused too.
const char* Armature::refusesChild(const std::string& name) {
    const std::vector<std::string>& building = armaturesBeingBuilt();
    if (std::find(building.begin(), building.end(), name) != building.end()) return "it contains itself";
    if (building.size() >= static_cast<std::size_t>(kMaxChildArmatureDepth))
        return "child armatures nest too deep";
    if (childArmaturesBuilt() >= kMaxChildArmatures) return "too many child armatures";
    return nullptr;
}

// On a new object init succeeds even when the data manager has no definition of that name: the
// caller then gets an armature without bones, not null.
Armature* Armature::create(const char* name) {
    auto* armature = new Armature();
    if (!armature->init(name)) {
        delete armature;
        return nullptr;
    }
    // Once the pool gives up the creation reference, the one that the registry took in
    // internalSort keeps the armature alive.
    armature->autorelease();
    return armature;
}

Armature::~Armature() {
    // Takes this armature off the receiver's served list; otherwise the receiver's destructor
    // would write to an armature that is gone. The next call clears the opposite link, the
    // armature stored with a receiver's last event.
    setAnimationCallback(nullptr);
    ArmatureAnimationCallback::forgetArmature(this);
    // Bones held elsewhere (by a script) must not point at an armature that is gone.
    if (m_boneArray) {
        // A bone that belongs to another armature by now keeps its pointer.
        for (engine::Ref* entry : *m_boneArray)
            if (auto* bone = dynamic_cast<Bone*>(entry); bone && bone->getArmature() == this) bone->setArmature(nullptr);
    }
    if (m_boneDic) {
        m_boneDic->removeAllObjects();
        m_boneDic->release();
    }
    if (m_boneArray) {
        m_boneArray->removeAllObjects();
        m_boneArray->release();
    }
    // Players still held elsewhere (a script's, or another armature's) must not reach this one.
    for (Animation* animation : std::vector<Animation*>(m_boundAnimations)) animation->init(nullptr);
    engine::safeRelease(m_animation);
    engine::safeRelease(m_disPlayBatchNode);
    engine::safeRelease(m_armatureData);
}

bool Armature::init(const char* name) {
    const std::string armatureName = name ? name : "";
    // The dictionary doubles as the mark of a built armature. A second run would overwrite the
    // player and both containers without releasing them.
    if (m_boneDic) {
        engine::log("Armature (%s): built already as %s; init changes nothing", armatureName.c_str(), m_name.c_str());
        return false;
    }
    engine::log("Armature (%s)  create.", armatureName.c_str());
    // Has to be a named local declared before the bones are made: it lives until init returns, so
    // each child armature built by createBone finds this name on the list.
    const BuildingArmature building(armatureName);
    m_animation = Animation::create(this);
    m_animation->retain();
    m_boneDic = new engine::Dictionary();
    m_boneArray = new engine::Array();
    m_name = armatureName;

    ArmatureDataManager* data = ArmatureDataManager::sharedArmatureDataManager();
    // The file record only decides the batch. Without one the batch stays null and the build goes
    // on with a display sprite that has no parent.
    if (const ArmatureFileInfo* file = data->getArmatureFileInfo(armatureName))
        setDisPlayBatchNode(BatchNodeManager::sharedBatchNodeManager()->getBatchNode(file->imagePath));
    else
        engine::log("Armature (%s): no data file registered it", armatureName.c_str());

    engine::Sprite* display = new engine::Sprite();
    if (m_disPlayBatchNode) {
        // An empty rectangle of the batch's texture: it draws nothing and carries the placement.
        display->initWithTexture(m_disPlayBatchNode->getTexture(), engine::Rect(0, 0, 0, 0));
        // Being a child of the batch matters beyond drawing: Bone::changeDisplayByIndex finds the
        // batch for its sprites as the parent of this display.
        m_disPlayBatchNode->addChild(display);
    } else {
        display->init();
    }
    setDisplay(display);
    display->release();

    m_animation->setData(data->getAnimationData(armatureName));
    // Must be set before the loop below, because createBone reads the definition from the member
    // and returns at once without it.
    setArmatureData(data->getArmatureData(armatureName));
    if (m_armatureData && m_armatureData->getBoneDatas()) {
        // A parent may be made ahead of its turn. For the names hand and arm, where arm is the
        // parent of hand, the first pass makes arm and then hand, and the second finds arm there
        // and does nothing.
        const std::vector<std::string> names = m_armatureData->getBoneDatas()->allKeys();
        for (std::size_t i = 0; i < names.size(); ++i) createBone(names[i].c_str(), static_cast<int>(i));
    }
    // Registration comes after the bones, so a child armature built on the way is registered
    // before its parent.
    internalSort();
    setZOrder(0);
    return true;
}

void Armature::setAnimation(Animation* animation) {
    if (animation == m_animation) return;
    engine::assignRetained(m_animation, animation);
}

// Keeps two unretained links in step, the pointer here and the receiver's served list. Each side's
// destructor uses its own link to clear the other.
void Armature::setAnimationCallback(ArmatureAnimationCallback* callback) {
    if (callback == m_animationCallback) return;
    if (m_animationCallback) {
        auto& served = m_animationCallback->m_servedArmatures;
        served.erase(std::remove(served.begin(), served.end(), this), served.end());
    }
    m_animationCallback = callback;
    if (callback) callback->m_servedArmatures.push_back(this);
}

void Armature::setDisPlayBatchNode(BatchNode* batch) { engine::assignRetained(m_disPlayBatchNode, batch); }

void Armature::setArmatureData(ArmatureData* data) { engine::assignRetained(m_armatureData, data); }

Bone* Armature::getBone(const char* name) const {
    return (m_boneDic && name) ? dynamic_cast<Bone*>(m_boneDic->objectForKey(name)) : nullptr;
}

void Armature::createBone(const char* name, int index) { createBone(name, index, 0); }

// Recurses up the parent names before making the bone, with depth counting the links climbed. A
// null name, a bone that exists already and a name without data end the call quietly.
void Armature::createBone(const char* name, int index, int depth) {
    if (!name || getBone(name) || !m_armatureData) return;
    BoneData* data = m_armatureData->getBoneData(name);
    if (!data) return;
    Bone* bone = nullptr;
    // Parents first. A parent chain that loops back on itself attaches the bone to the armature.
    const auto bones = static_cast<int>(m_armatureData->getBoneDatas()->count());
    // With two bones A and B naming each other as parent, the calls run A, B, A, B at depths 0 to
    // 3. Depth 3 exceeds the count of 2, so B is attached to the armature, A is then made under B,
    // and the outer calls find both present.
    if (data->parentName.empty() || depth > bones) {
        bone = Bone::create(name);
        addBone(bone, nullptr);
    } else {
        const std::string parentName = data->parentName;
        createBone(parentName.c_str(), index, depth + 1);
        if (getBone(name)) return; // a loop in the parent chain made it on the way
        bone = Bone::create(name);
        // If the parent has no data, the recursion made nothing, and addBone falls back to the
        // armature itself.
        addBone(bone, parentName.c_str());
    }
    // Copies the definition and builds all displays of the bone, which is where a child armature's
    // init runs inside this one.
    bone->setData(data);
    bone->changeDisplayByIndex(-1, 0);
}

void Armature::addBone(Bone* bone, const char* parentName) {
    if (!bone || bone == this || !m_boneDic) return;
    Bone* parent = (parentName && *parentName) ? getBone(parentName) : nullptr;
    if (!parent) parent = this;
    // Holds the bone while it is handed to the child list, the dictionary and the array.
    bone->retain();
    parent->addChildBone(bone);
    bone->setArmature(this);
    m_boneDic->setObject(bone, bone->getName());
    m_boneArray->addObject(bone);
    bone->release();
}

// Descendants leave the dictionary and the array as well: removeChildBone detaches each of them
// through setParentBone(nullptr), which calls this method for it.
void Armature::removeBone(const char* name) {
    Bone* bone = getBone(name);
    if (!bone) return;
    // The containers may hold the last references, and name may point into the bone's own string,
    // so the bone has to outlive the removals below.
    bone->retain();
    // Cleared before the bone is detached: setParentBone(nullptr) calls removeBone on the armature
    // it finds, and would enter this method again for the same bone.
    bone->setArmature(nullptr);
    bone->removeFromParent();
    m_boneDic->removeObjectForKey(name);
    m_boneArray->removeObject(bone);
    bone->release();
}

// Differs from removeBone in what happens below the bone: its children stay attached and only stop
// showing their displays, so a child armature can be shown again later.
void Armature::removeBone2(const char* name) {
    Bone* bone = getBone(name);
    if (!bone) return;
    bone->retain();
    bone->setArmature(nullptr);
    bone->removeFromParent2();
    m_boneDic->removeObjectForKey(name);
    m_boneArray->removeObject(bone);
    bone->release();
}

void Armature::update(float dt) {
    // An event handler may drop the last reference to this armature.
    retain();
    // A child armature is placed by the bone showing it, which sets a transform on this display
    // without marking the armature dirty, so it is read anew on each update.
    if ((m_dirty || m_armature) && m_display) {
        m_childTransform = m_display->nodeToParentTransform();
        m_dirty = false;
    }
    // The bones' objects lie apart in memory: asking for all of them at once lets the loads overlap
    // instead of waiting for each in turn as the update walks the tree.
    if (m_boneArray) {
        // Each pass follows pointers stored in what an earlier pass asked for, so their order
        // matters for speed; the result of the update does not depend on them.
        for (engine::Ref* entry : *m_boneArray) prefetchLines<sizeof(Bone)>(entry);
        for (engine::Ref* entry : *m_boneArray) static_cast<const Bone*>(entry)->prefetchParts();
        for (engine::Ref* entry : *m_boneArray) {
            const auto* bone = static_cast<const Bone*>(entry);
            if (const Tween* tween = bone->getTween()) tween->prefetchParts();
            if (const engine::Array* children = bone->getChildBones()) __builtin_prefetch(children->data().data());
        }
    }
    // Runs before the bones, so that they are posed with the movement state of this update and not
    // of the previous one.
    if (m_animation) m_animation->update(dt);
    // For an armature the base method skips tween and placement and only walks the child bones,
    // which build on m_childTransform.
    Bone::update(dt);
    release();
}

void Armature::onMovementEvent(const char* type, const char* movementId) {
    if (m_animationCallback) m_animationCallback->onMovementEvent(this, type, movementId);
}

// Unlike the setters of Bone, which write a user offset, these act on the display sprite; the
// dirty mark makes the next update read its transform again.
void Armature::setPosition(float x, float y) {
    setDirty(true);
    if (m_display) m_display->setPosition(x, y);
}

void Armature::setPositionX(float x) {
    setDirty(true);
    if (m_display) m_display->setPositionX(x);
}

void Armature::setPositionY(float y) {
    setDirty(true);
    if (m_display) m_display->setPositionY(y);
}

void Armature::setRotation(float degrees) {
    setDirty(true);
    if (m_display) m_display->setRotation(degrees);
}

void Armature::setScale(float scale) {
    setDirty(true);
    if (m_display) m_display->setScale(scale);
}

void Armature::setScaleX(float scale) {
    setDirty(true);
    if (m_display) m_display->setScaleX(scale);
}

void Armature::setScaleY(float scale) {
    setDirty(true);
    if (m_display) m_display->setScaleY(scale);
}

void Armature::setColor(const engine::Color3B& color) {
    setDirty(true);
    if (m_display) m_display->setColor(color);
}

int Armature::getZOrder() const { return truncToInt(m_armatureZOrder); }

int Armature::getZOrder2() const { return truncToInt(m_zOrder2); }

void Armature::setChildVisible(const char* name, bool visible) {
    if (!name || !m_boneDic) return;
    for (const std::string& key : std::vector<std::string>(m_boneDic->allKeys())) {
        if (key != name) continue;
        auto* bone = dynamic_cast<Bone*>(m_boneDic->objectForKey(key));
        if (!bone) continue;
        // Only the bone's own display changes here. Its child bones follow in Bone::update, which
        // passes the state down.
        if (visible)
            bone->showDisplay();
        else
            bone->hidenDisPlay();
    }
}

void Armature::childRunAction(const char* name, engine::Action* action) {
    if (!name || !action || !m_boneDic) return;
    for (const std::string& key : std::vector<std::string>(m_boneDic->allKeys())) {
        auto* bone = key == name ? dynamic_cast<Bone*>(m_boneDic->objectForKey(key)) : nullptr;
        if (bone && bone->getDisplay()) bone->getDisplay()->runAction(action);
    }
}

void Armature::internalSort() {
    // A shutdown without a running scene deleted the registry; armatures made after it get a new one.
    if (!m_sArmatureMap) m_sArmatureMap = new ArmatureMap();
    // A turned-away armature takes no key and gets no reference from the registry, so its life
    // depends on its other holders.
    if (m_sArmatureMap->count() >= static_cast<std::size_t>(ARMATURE_MAX_COUNT)) {
        engine::log("warnning : current Armature count is more than ARMATURE_MAX_COUNT(%i), we will do not sort "
                    "this Armature!!! ",
                    ARMATURE_MAX_COUNT);
        m_internalZOrder = 0;
        return;
    }
    if (m_siMaxArmatureZorder >= ARMATURE_MAX_COUNT) m_siMaxArmatureZorder = 0;
    while (m_sArmatureMap->find(m_siMaxArmatureZorder)) ++m_siMaxArmatureZorder;
    // A float holds whole numbers of this size exactly, so remove_from_dict gets the same key back
    // by truncating.
    m_internalZOrder = static_cast<float>(m_siMaxArmatureZorder);
    engine::log("Armature internal zorder : %f", static_cast<double>(m_internalZOrder));
    m_sArmatureMap->set(m_siMaxArmatureZorder, this);
}

void Armature::remove_from_dict() {
    if (!m_sArmatureMap) return;
    // Removal may delete this object, so the key is kept in a local and no member is touched
    // afterwards.
    const int key = truncToInt(m_internalZOrder);
    // An armature that the full registry turned away holds key 0 without owning it.
    if (m_sArmatureMap->find(key) == this) m_sArmatureMap->remove(key);
}

void Armature::sortBoneHelper(int base, int& counter) {
    if (!m_boneArray) return;
    std::vector<Bone*> bones;
    for (engine::Ref* entry : *m_boneArray)
        if (auto* bone = dynamic_cast<Bone*>(entry)) bones.push_back(bone);
    // Child armatures and bones without a display keep their places and split the list into
    // stretches that are sorted separately.
    auto plainWithDisplay = [](const Bone* bone) { return !bone->isArmature() && bone->getDisplay(); };
    // An insertion sort within each stretch: z-orders 3, 1, a child armature, 2, 0 become 1, 3,
    // the child armature, 0, 2.
    for (std::size_t i = 1; i < bones.size(); ++i) {
        Bone* moving = bones[i];
        if (!plainWithDisplay(moving) || !plainWithDisplay(bones[i - 1])) continue;
        std::size_t j = i;
        while (j > 0 && plainWithDisplay(bones[j - 1])) {
            const Bone* left = bones[j - 1];
            // Equal z-orders fall back on the order in which the displays arrived, which keeps the
            // result stable between calls.
            const bool after = left->getZOrder() > moving->getZOrder() ||
                               (left->getZOrder() == moving->getZOrder() &&
                                left->getDisplay()->getOrderOfArrival() > moving->getDisplay()->getOrderOfArrival());
            if (!after) break;
            bones[j] = bones[j - 1];
            --j;
        }
        bones[j] = moving;
    }
    // The array takes the sorted order.
    for (Bone* bone : bones) bone->retain();
    // The temporary references taken above keep the bones alive while the array is empty; each is
    // given back once the array holds the bone again.
    m_boneArray->removeAllObjects();
    for (Bone* bone : bones) {
        m_boneArray->addObject(bone);
        bone->release();
    }
    const bool vertexZ = m_disPlayBatchNode && m_disPlayBatchNode->getRenderType() == BATCHNODE_VERTEXZ;
    for (Bone* bone : bones) {
        if (bone->isArmature()) {
            // Sharing the counter gives the child's displays consecutive places at its position.
            // From base 100, two bones, a child armature with three and one more bone get 100 and
            // 101, 102 to 104, and 105, if each shows a display.
            static_cast<Armature*>(bone)->sortBoneHelper(base, counter);
            continue;
        }
        engine::Node* display = bone->getDisplay();
        if (!display) continue;
        // Under vertex z the place becomes a small depth, 25 giving 0.0025; otherwise it is stored
        // as the z-order.
        if (vertexZ)
            display->setVertexZ(static_cast<float>(base + counter) / 10000);
        else
            display->storeZOrder(base + counter);
        counter += 1;
    }
}

void Armature::shutdown() {
    BatchNodeManager::purgeBatchNodeManager();
    ArmatureDataManager::shutdown();
    // Armatures held elsewhere live on, and their own references keep their batch and definition
    // valid after the purges above.
    if (m_sArmatureMap) m_sArmatureMap->removeAll();
    if (!engine::Director::getInstance()->getRunningScene()) {
        delete m_sArmatureMap;
        m_sArmatureMap = nullptr;
        m_siMaxArmatureZorder = 0; // a registry made afresh is searched from its first key
    }
}

} // namespace Kelvra::KvArmature
