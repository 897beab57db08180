// Script classes of the data records: KvNode, BoneData, AnimationData, ArmatureData and
// ArmatureFileInfo. Movement and texture records have no class of their own for scripts; they
// are bound to classes that scripts cannot reach by name, so that a record a script was given can
// be handed back (getMovment to addMovment).
#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/datas/Node.h"
#include "armature/datas/TextureData.h"
#include "armature/script/ArmatureBindingThunks.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// Declared on Node, while the next wrapper is declared on BoneData: a KvNode copies from a node, a
// bone record from another bone record.
void copyNode(Node* self, Node* from) { self->copy(from); }
void copyBoneData(BoneData* self, BoneData* other) { self->copy(other); }
// Gives staticFunction a function with one plain signature and no arguments; createBoneData does
// the same for bone records.
Node* createNode() { return Node::create(); }
BoneData* createBoneData() { return BoneData::create(); }

const FunctionEntry kNodeMethods[] = {
    {"copy", methodOf<&copyNode>, 1},
    {"subtract", method<&Node::subtract>, 2},
};
const FunctionEntry kNodeStatics[] = {{"create", staticFunction<&createNode>, 0}};

// This copy row takes the place of the one BoneData would get from KvNode, so a bone record is
// copied by BoneData's own copy. subtract has no row here and comes from the parent.
const FunctionEntry kBoneDataMethods[] = {
    {"init", method<&BoneData::init>, 0},
    {"copy", methodOf<&copyBoneData>, 1},
};
const FunctionEntry kBoneDataStatics[] = {{"create", staticFunction<&createBoneData>, 0}};

// getMovNames returns a vector of strings, so it goes through namesMethod, which builds a fresh
// array on each call: a script that changes the array it received does not change the record.
// getMovment and addMovment deal in movement records, whose class is defined on the records object
// at the end of this group.
const FunctionEntry kAnimationDataMethods[] = {
    {"setName", method<&AnimationData::setName>, 1},
    {"getName", method<&AnimationData::getName>, 0},
    {"getMovment", method<&AnimationData::getMovment>, 1},
    {"getMovNames", namesMethod<AnimationData, &AnimationData::getMovNames>, 0},
    {"addMovment", method<&AnimationData::addMovment>, 2},
    {"init", method<&AnimationData::init>, 0},
};
const FunctionEntry kAnimationDataStatics[] = {{"create", staticFunction<&AnimationData::create>, 0}};

const FunctionEntry kArmatureDataMethods[] = {
    {"setName", method<&ArmatureData::setName>, 1},
    {"getName", method<&ArmatureData::getName>, 0},
    {"setBoneDatas", method<&ArmatureData::setBoneDatas>, 1},
    {"getBoneDatas", method<&ArmatureData::getBoneDatas>, 0},
    {"init", method<&ArmatureData::init>, 0},
};
const FunctionEntry kArmatureDataStatics[] = {{"create", staticFunction<&ArmatureData::create>, 0}};

// Supplies the argument-free maker that plainConstructor expects. Whatever a script passes to new
// ArmatureFileInfo is ignored.
ArmatureFileInfo* makeFileInfo() { return ArmatureFileInfo::create(); }

} // namespace

// Seven classes in one chain: the first failure skips the rest and returns false, and the classes
// defined before it are not removed. The last two go on records instead of ns and have neither
// constructor nor statics, so scripts only meet such objects as results of other calls.
bool defineDataClasses(JSContext* cx, JS::HandleObject ns, JS::HandleObject records) {
    // KvNode comes before BoneData, which names it as parent and therefore lists no
    // reference-counting methods of its own. The other classes have no parent here, so each adds
    // that table itself.
    return ClassBinder<Node>("KvNode", "armature")
               .constructor(constructor<Node>)
               .methods(kRefCountingMethods)
               .methods(kNodeMethods)
               .statics(kNodeStatics)
               .define(cx, ns) &&
           ClassBinder<BoneData>("BoneData", "armature")
               .parent<Node>()
               .constructor(constructor<BoneData>)
               .methods(kBoneDataMethods)
               .statics(kBoneDataStatics)
               .define(cx, ns) &&
           ClassBinder<AnimationData>("AnimationData", "armature")
               .constructor(constructor<AnimationData>)
               .methods(kRefCountingMethods)
               .methods(kAnimationDataMethods)
               .statics(kAnimationDataStatics)
               .define(cx, ns) &&
           ClassBinder<ArmatureData>("ArmatureData", "armature")
               .constructor(constructor<ArmatureData>)
               .methods(kRefCountingMethods)
               .methods(kArmatureDataMethods)
               .statics(kArmatureDataStatics)
               .define(cx, ns) &&
           ClassBinder<ArmatureFileInfo>("ArmatureFileInfo", "armature")
               .constructor(plainConstructor<ArmatureFileInfo, &makeFileInfo>)
               .methods(kRefCountingMethods)
               .define(cx, ns) &&
           ClassBinder<MovementData>("MovementData", "armature").methods(kRefCountingMethods).define(cx, records) &&
           ClassBinder<TextureData>("TextureData", "armature").methods(kRefCountingMethods).define(cx, records);
}

} // namespace Kelvra::KvArmature::script
