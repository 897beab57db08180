// The script class Bone.
#include "armature/animation/Tween.h"
#include "armature/datas/BoneData.h"
#include "armature/display/ContourSprite.h"
#include "armature/nodes/Armature.h"
#include "armature/nodes/Bone.h"
#include "armature/script/ArmatureBindingThunks.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/nodes/Node.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// The three outputs have no way back to the script; the native method still gets storage.
void getPlusColor(Bone* self, Ignored, Ignored, Ignored) {
    // Locals that vanish on return: they only satisfy the native signature. The script passes
    // three arguments and gets no result.
    float red = 0, green = 0, blue = 0;
    self->getPlusColor(&red, &green, &blue);
}
// The dirty flag travels as an integer: any non-zero one sets it.
void setDirty(Bone* self, int32_t dirty) { self->setDirty(dirty != 0); }
// The number given to setDirty is not kept: 5 goes in as true, and a true flag reads back as 1.
int32_t getDirty(Bone* self) { return self->getDirty() ? 1 : 0; }
// Bone::init is called both with and without a name, so this wrapper gives methodOf one function
// with a single signature to bind.
bool initBone(Bone* self) { return self->init(); }
// The same for the static create without a name.
Bone* createBone() { return Bone::create(); }
// The named forms of the two overloads: a name without a text form is a count they have no form for.
bool initNamedBone(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Reached only through the one-argument branch of the init row below, so a failure to read the
    // text means the argument has no text form, not that it is absent.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Bone* self = thisNative<Bone>(cx, args);
    if (!self) return false;
    std::string name;
    if (!overloadTexts(cx, args, &name, 1)) return false;
    // A failed init is an ordinary result, not an exception: the script receives false, while the
    // true returned below says that the call itself went through. The pointer passed to init is
    // valid only until name goes out of scope.
    args.rval().setBoolean(self->init(name.c_str()));
    return true;
}
bool createNamedBone(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // A static function has no receiver, so unlike initNamedBone there is no native object to look
    // up first.
    std::string name;
    if (!overloadTexts(cx, args, &name, 1)) return false;
    // Writes the bone into the call's return slot as a script value; whether that conversion
    // worked becomes the result of the whole call.
    return ResultOf<Bone*>::to(cx, Bone::create(name.c_str()), args.rval());
}

// Hand-written functions declare their signature text here, whereas the templates in
// ArmatureBindingThunks.h record theirs inside their bodies. The text is separate from the code,
// so a change to the arguments or the result of either function needs the same change here.
VORLAP_DECLARE_SIGNATURE(initNamedBone, "(string) -> bool");
VORLAP_DECLARE_SIGNATURE(createNamedBone, "(string) -> Bone");

// Most rows bind a Bone member directly. The adapters above serve the rows whose native form does
// not suit scripts: the colour outputs, the dirty flag and the overloaded init. That last row
// chooses by argument count: none runs initBone, one runs initNamedBone.
const FunctionEntry kBoneMethods[] = {
    {"getName", method<&Bone::getName>, 0},
    {"getRawName", method<&Bone::getRawName>, 0},
    {"getParentName", method<&Bone::getParentName>, 0},
    {"setName", method<&Bone::setName>, 1},
    {"setRawName", method<&Bone::setRawName>, 1},
    {"setParentName", method<&Bone::setParentName>, 1},
    {"setPosition", method<&Bone::setPosition>, 2},
    {"setPositionX", method<&Bone::setPositionX>, 1},
    {"setPositionY", method<&Bone::setPositionY>, 1},
    {"setRotation", method<&Bone::setRotation>, 1},
    {"setScale", method<&Bone::setScale>, 1},
    {"setScaleX", method<&Bone::setScaleX>, 1},
    {"setScaleY", method<&Bone::setScaleY>, 1},
    {"update", method<&Bone::update>, 1},
    {"getZOrder", method<&Bone::getZOrder>, 0},
    {"getzorderOffset", method<&Bone::getzorderOffset>, 0},
    {"setZOrder", method<&Bone::setZOrder>, 1},
    {"setzorderOffset", method<&Bone::setzorderOffset>, 1},
    {"setPlusColor", method<&Bone::setPlusColor>, 3},
    {"getPlusColor", methodOf<&getPlusColor>, 3},
    {"setPlusOpacity", method<&Bone::setPlusOpacity>, 1},
    {"getPlusOpacity", method<&Bone::getPlusOpacity>, 0},
    {"setOpacity", method<&Bone::setOpacity>, 1},
    {"setOpacityValid", method<&Bone::setOpacityValid>, 1},
    {"getOpacity", method<&Bone::getOpacity>, 0},
    {"getOpacityValid", method<&Bone::getOpacityValid>, 0},
    {"setDirty", methodOf<&setDirty>, 1},
    {"getDirty", methodOf<&getDirty>, 0},
    {"setArmature", method<&Bone::setArmature>, 1},
    {"setChildArmature", method<&Bone::setChildArmature>, 1},
    {"setParentBone", method<&Bone::setParentBone>, 1},
    {"addChildBone", method<&Bone::addChildBone>, 1},
    {"removeChildBone", method<&Bone::removeChildBone>, 1},
    {"removeChildBone2", method<&Bone::removeChildBone2>, 1},
    {"setBoneData", method<&Bone::setBoneData>, 1},
    {"setData", method<&Bone::setData>, 1},
    {"setTween", method<&Bone::setTween>, 1},
    {"setDisplay", method<&Bone::setDisplay>, 1},
    {"setContourSprite", method<&Bone::setContourSprite>, 1},
    {"getArmature", method<&Bone::getArmature>, 0},
    {"getChildArmature", method<&Bone::getChildArmature>, 0},
    {"getParentBone", method<&Bone::getParentBone>, 0},
    {"getParentFrameBone", method<&Bone::getParentFrameBone>, 0},
    {"getBoneData", method<&Bone::getBoneData>, 0},
    {"getDisplay", method<&Bone::getDisplay>, 0},
    // A tween has no class of its own: scripts get it as the playback clock it is.
    {"getTween", method<&Bone::getTween>, 0},
    {"removeFromParent", method<&Bone::removeFromParent>, 0},
    {"removeFromParent2", method<&Bone::removeFromParent2>, 0},
    {"changeDisplayByIndex", method<&Bone::changeDisplayByIndex, 0>, 1},
    {"addSpriteDisplay", method<&Bone::addSpriteDisplay>, 3},
    {"init", methodOverloadByCount<Bone, ByCount<0, methodOf<&initBone>>, ByCount<1, initNamedBone>>, 0},
};
// The same choice for the static form: create() makes an unnamed bone through createBone, and
// create("arm") goes to createNamedBone.
const FunctionEntry kBoneStatics[] = {
    {"create", overloadByCount<ByCount<0, staticFunction<&createBone>>, ByCount<1, createNamedBone>>, 0},
};

} // namespace

// Must run before defineArmatureClass, which names Bone as its parent.
bool defineBoneClass(JSContext* cx, JS::HandleObject ns) {
    // Bone declares no script parent, so the reference-counting methods are added here directly,
    // and Armature gets them from this class.
    return ClassBinder<Bone>("Bone", "armature")
               .constructor(constructor<Bone>)
               .methods(kRefCountingMethods)
               .methods(kBoneMethods)
               .statics(kBoneStatics)
               .define(cx, ns) != nullptr;
}

} // namespace Kelvra::KvArmature::script
