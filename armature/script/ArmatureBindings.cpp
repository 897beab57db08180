// The script class Armature, over Bone.
#include "armature/animation/Animation.h"
#include "armature/datas/ArmatureData.h"
#include "armature/display/BatchNode.h"
#include "armature/nodes/Armature.h"
#include "armature/nodes/ArmatureAnimationCallback.h"
#include "armature/script/ArmatureBindingThunks.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Node.h"
#include "engine/script/ClassBinder.h"

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// The flag travels as an integer: any non-zero one sets it, and it reads back as 1 or 0.
int32_t getBonesIndexChanged(Armature* self) { return self->getBonesIndexChanged() ? 1 : 0; }
void setBonesIndexChanged(Armature* self, int32_t changed) { self->setBonesIndexChanged(changed != 0); }

// Script-visible names paired with their native calls. method binds a member function directly;
// methodOf binds a free function that takes the object first, which lets the two flag adapters
// above stand in for the bool versions. Names such as update, getZOrder and setPosition also
// appear in Bone's table; the rows here bind them to the Armature versions. The spelling of a
// name, getDisPlayBatchNode included, is what scripts must write, so changing it breaks their
// calls.
const FunctionEntry kArmatureMethods[] = {
    {"init", method<&Armature::init>, 1},
    {"update", method<&Armature::update>, 1},
    {"getBone", method<&Armature::getBone>, 1},
    {"addBone", method<&Armature::addBone>, 2},
    {"removeBone", method<&Armature::removeBone>, 1},
    {"removeBone2", method<&Armature::removeBone2>, 1},
    {"getBoneDic", method<&Armature::getBoneDic>, 0},
    {"remove_from_dict", method<&Armature::remove_from_dict>, 0},
    {"getAnimation", method<&Armature::getAnimation>, 0},
    {"setAnimation", method<&Armature::setAnimation>, 1},
    {"getAnimationCallback", method<&Armature::getAnimationCallback>, 0},
    {"setAnimationCallback", method<&Armature::setAnimationCallback>, 1},
    {"getArmatureData", method<&Armature::getArmatureData>, 0},
    {"setArmatureData", method<&Armature::setArmatureData>, 1},
    {"getDisPlayBatchNode", method<&Armature::getDisPlayBatchNode>, 0},
    {"setDisPlayBatchNode", method<&Armature::setDisPlayBatchNode>, 1},
    {"getDisplay", method<&Armature::getDisplay>, 0},
    {"getBonesIndexChanged", methodOf<&getBonesIndexChanged>, 0},
    {"setBonesIndexChanged", methodOf<&setBonesIndexChanged>, 1},
    {"getZOrder", method<&Armature::getZOrder>, 0},
    {"getZOrder2", method<&Armature::getZOrder2>, 0},
    {"setZOrder", method<&Armature::setZOrder>, 1},
    {"setPosition", method<&Armature::setPosition>, 2},
    {"setPositionX", method<&Armature::setPositionX>, 1},
    {"setPositionY", method<&Armature::setPositionY>, 1},
    {"setRotation", method<&Armature::setRotation>, 1},
    {"setScale", method<&Armature::setScale>, 1},
    {"setScaleX", method<&Armature::setScaleX>, 1},
    {"setScaleY", method<&Armature::setScaleY>, 1},
    {"setColor", method<&Armature::setColor>, 1},
    {"onMovementEvent", method<&Armature::onMovementEvent>, 2},
};
// These sit on the class itself, so scripts call them without an armature object.
const FunctionEntry kArmatureStatics[] = {
    {"create", staticFunction<&Armature::create>, 1},
    {"shutdown", staticFunction<&Armature::shutdown>, 0},
};

} // namespace

// Bone must already be defined when this runs, because the parent link below refers to it;
// defineArmatureScriptClasses keeps that order by calling defineBoneClass first.
bool defineArmatureClass(JSContext* cx, JS::HandleObject ns) {
    // No reference-counting table is added here: defineBoneClass puts it on Bone, and Armature
    // gets it through the parent. define yields a pointer, and null means the class could not be
    // made.
    return ClassBinder<Armature>("Armature", "armature")
               .parent<Bone>()
               .constructor(constructor<Armature>)
               .methods(kArmatureMethods)
               .statics(kArmatureStatics)
               .define(cx, ns) != nullptr;
}

} // namespace Kelvra::KvArmature::script
