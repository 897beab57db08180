// Script classes of the playback clock (ProcessBase) and the movement player (KvAnimation).
#include "armature/animation/Animation.h"
#include "armature/animation/ProcessBase.h"
#include "armature/datas/AnimationData.h"
#include "armature/nodes/Armature.h"
#include "armature/script/ArmatureBindingThunks.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// The untyped first parameter has nothing a script could give it: it is not read.
void playProcess(ProcessBase* self, Ignored, int durationTo, int durationTween, int loop, int tweenEasing) {
    // The script still passes five arguments: the first is dropped and a null pointer takes its
    // place, so durationTo is the second one and tweenEasing the fifth.
    self->play(nullptr, durationTo, durationTween, loop, tweenEasing);
}

// Each row pairs a script name with its native call and an argument count. The 5 of play counts
// the ignored first argument too. The integer setters for duration, loop and easing go through
// roundedIntSetter, unlike the other setters, which bind the method directly.
const FunctionEntry kProcessBaseMethods[] = {
    {"pause", method<&ProcessBase::pause>, 0},
    {"resume", method<&ProcessBase::resume>, 0},
    {"stop", method<&ProcessBase::stop>, 0},
    {"update", method<&ProcessBase::update>, 1},
    {"play", methodOf<&playProcess>, 5},
    {"getIsPause", method<&ProcessBase::getIsPause>, 0},
    {"getIsComplete", method<&ProcessBase::getIsComplete>, 0},
    {"getCurrentPrecent", method<&ProcessBase::getCurrentPrecent>, 0},
    {"getAnimationInternal", method<&ProcessBase::getAnimationInternal>, 0},
    {"getAnimationScale", method<&ProcessBase::getAnimationScale>, 0},
    {"getDuration", method<&ProcessBase::getDuration>, 0},
    {"getLoop", method<&ProcessBase::getLoop>, 0},
    {"getTweenEasing", method<&ProcessBase::getTweenEasing>, 0},
    {"setIsPause", method<&ProcessBase::setIsPause>, 1},
    {"setIsComplete", method<&ProcessBase::setIsComplete>, 1},
    {"setCurrentPrecent", method<&ProcessBase::setCurrentPrecent>, 1},
    {"setAnimationInternal", method<&ProcessBase::setAnimationInternal>, 1},
    {"setAnimationScale", method<&ProcessBase::setAnimationScale>, 1},
    {"setDuration", roundedIntSetter<ProcessBase, &ProcessBase::setDuration>, 1},
    {"setLoop", roundedIntSetter<ProcessBase, &ProcessBase::setLoop>, 1},
    {"setTweenEasing", roundedIntSetter<ProcessBase, &ProcessBase::setTweenEasing>, 1},
};

// playByIndex: 1 to 5 arguments as play, the index first. An index outside the movement names is
// a catchable error and plays nothing.
bool playByIndex(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Animation* self = thisNative<Animation>(cx, args);
    if (!self) return false;
    // This check must stay ahead of the conversion loop: values has five slots, and a sixth
    // argument would be written past its end.
    if (args.length() < 1 || args.length() > 5) return reportArgumentCount(cx, args.length(), 1);
    // Slots the script leaves out keep these defaults, the same constants that play uses below. A
    // call playByIndex(2, 10) ends as 2, 10, kOpenDuration, kOpenLoop, kOpenEasing. The leading 0
    // is always overwritten, since at least one argument is present.
    int32_t values[5] = {0, Animation::kOpenDuration, Animation::kOpenDuration, Animation::kOpenLoop,
                         Animation::kOpenEasing};
    // All arguments are converted before the player is touched, so one that fails to convert
    // leaves the current playback as it was.
    for (unsigned i = 0; i < args.length(); ++i)
        if (!toInt32(cx, args[i], &values[i])) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    if (!self->playByIndex(values[0], values[1], values[2], values[3], values[4])) {
        JS_ReportErrorUTF8(cx, "playByIndex: index %d is out of range (%d movements)", values[0],
                           self->getMovementCount());
        // In a native function, false with an error pending makes the engine throw it in the
        // calling script.
        return false;
    }
    // The result slot shares its place with the callee on entry, so it has to be set before
    // returning true.
    args.rval().setUndefined();
    return true;
}

// The four bracketed integers are the optional ones and must match the defaulted slots of values.
VORLAP_DECLARE_SIGNATURE(playByIndex, "(int, [int], [int], [int], [int])");

// Here the count of play and playByIndex is 1, the one argument a script must give; the rest fall
// back to the kOpen constants. This play starts with the movement, with no ignored argument in
// front as in the base class table.
const FunctionEntry kAnimationMethods[] = {
    {"play",
     method<&Animation::play, Animation::kOpenDuration, Animation::kOpenDuration, Animation::kOpenLoop,
            Animation::kOpenEasing>,
     1},
    {"playByIndex", playByIndex, 1},
    {"pause", method<&Animation::pause>, 0},
    {"resume", method<&Animation::resume>, 0},
    {"stop", method<&Animation::stop>, 0},
    {"setAnimationScale", method<&Animation::setAnimationScale>, 1},
    {"init", method<&Animation::init>, 1},
    {"setData", method<&Animation::setData>, 1},
    {"getMovementCount", method<&Animation::getMovementCount>, 0},
    {"getMovmentNames", namesMethod<Animation, &Animation::getMovmentNames>, 0},
};
const FunctionEntry kAnimationStatics[] = {{"create", staticFunction<&Animation::create>, 1}};

} // namespace

// The reference counting methods are bound on this class alone; KvAnimation gets them by naming it
// as parent. The result is false when define returns null.
bool defineProcessBaseClass(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<ProcessBase>("ProcessBase", "armature")
               .constructor(constructor<ProcessBase>)
               .methods(kRefCountingMethods)
               .methods(kProcessBaseMethods)
               .define(cx, ns) != nullptr;
}

// Scripts see the C++ class Animation under the name KvAnimation.
bool defineAnimationClass(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<Animation>("KvAnimation", "armature")
               .parent<ProcessBase>()
               .constructor(constructor<Animation>)
               .methods(kAnimationMethods)
               .statics(kAnimationStatics)
               .define(cx, ns) != nullptr;
}

} // namespace Kelvra::KvArmature::script
