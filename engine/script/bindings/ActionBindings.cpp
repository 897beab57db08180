/*
 * Exposes the engine's actions to scripts: tables of methods and static functions per class, and
 * one registration function that defines the classes on the namespace object it is given. Most
 * entries wrap a C++ function through templates that work from its parameter types.
 * CallFunc.create and Sequence.create are written against the raw call arguments instead, since
 * one takes a script function and the other a varying number of actions. Both return the script
 * object paired with the new native action, not the action itself.
 */
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Node.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"
#include "engine/script/bindings/EngineClassGroups.h"

namespace engine::script {

namespace {

// These wrappers give each accepted argument list a plain function of its own, whose address can
// be a template argument in the tables below. The XY forms pack two numbers into a Point, so (1,
// 30, 40) becomes a move over 1 second by Point(30, 40).
MoveBy* moveByPoint(float seconds, const Point& delta) { return MoveBy::create(seconds, delta); }
MoveBy* moveByXY(float seconds, float dx, float dy) { return MoveBy::create(seconds, Point(dx, dy)); }
MoveTo* moveToPoint(float seconds, const Point& position) { return MoveTo::create(seconds, position); }
MoveTo* moveToXY(float seconds, float x, float y) { return MoveTo::create(seconds, Point(x, y)); }
ScaleTo* scaleToBoth(float seconds, float scale) { return ScaleTo::create(seconds, scale); }
ScaleTo* scaleToXY(float seconds, float sx, float sy) { return ScaleTo::create(seconds, sx, sy); }

// CallFunc.create(function[, target]): an action that calls `function` with the node it runs on
// (as its script object), `target` being `this`. The function lives on the action's script
// object for as long as the action does.
bool createCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() < 1 || args.length() > 2) return reportArgumentCount(cx);
    // isObject() has to come first: toObject() may only be used on a value that holds an object.
    if (!args[0].isObject() || !JS::IsCallable(&args[0].toObject()))
        return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    CallFunc* action = CallFunc::createWithScriptHandler(1);
    // A null action gives a null object, so the single check below covers both a failed creation
    // and a missing script object.
    JSObject* object = action ? scriptObjectFor(action) : nullptr;
    if (!object) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    // get(1) yields undefined when the target was left out, where args[1] would index past the
    // arguments passed.
    setScriptHandler(object, args[0], args.get(1));
    args.rval().setObject(*object);
    return true;
}

// Sequence.create(action, action, ...): the actions in order; one action is paired with an empty
// action. Every argument must be a bound finite-time action.
bool createSequence(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() == 0) return reportArgumentCount(cx);
    Array* actions = Array::create();
    for (unsigned i = 0; i < args.length(); ++i) {
        // The first argument that is not a bound finite-time action ends the call with an error,
        // before any Sequence is made; actions already collected are not run.
        FiniteTimeAction* action = nativeOf<FiniteTimeAction>(args[i]);
        if (!action) return VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
        actions->addObject(action);
    }
    returnObject(args, scriptObjectFor(Sequence::create(actions)));
    return true;
}

// These two natives have no typed C++ parameters from which a signature text could be built, so
// theirs is spelled out by hand and must be kept in step with the argument checks above.
VORLAP_DECLARE_SIGNATURE(createCallFunc, "(function, [any]) -> CallFunc");
VORLAP_DECLARE_SIGNATURE(createSequence, "(FiniteTimeAction...) -> Sequence");

// The number closing an entry follows the arguments the function takes: 0 for a getter, 1 for a
// setter. Where several counts are accepted it is the smallest, as in 2 for MoveBy.create and 1
// for Sequence.create.
const FunctionEntry kActionMethods[] = {
    {"getTag", method<&Action::getTag>, 0},
    {"setTag", method<&Action::setTag>, 1},
    {"isDone", method<&Action::isDone>, 0},
    {"getTarget", method<&Action::getTarget>, 0},
    {"getOriginalTarget", method<&Action::getOriginalTarget>, 0},
};
const FunctionEntry kFiniteTimeActionMethods[] = {
    {"getDuration", method<&FiniteTimeAction::getDuration>, 0},
    {"setDuration", method<&FiniteTimeAction::setDuration>, 1},
};
const FunctionEntry kActionIntervalMethods[] = {
    {"getElapsed", method<&ActionInterval::getElapsed>, 0},
};
const FunctionEntry kDelayTimeStatics[] = {{"create", staticFunction<&DelayTime::create>, 1}};
const FunctionEntry kFadeInStatics[] = {{"create", staticFunction<&FadeIn::create>, 1}};
const FunctionEntry kFadeOutStatics[] = {{"create", staticFunction<&FadeOut::create>, 1}};
const FunctionEntry kFadeToStatics[] = {{"create", staticFunction<&FadeTo::create>, 2}};
const FunctionEntry kMoveByStatics[] = {
    {"create", overloadByCount<ByCount<2, staticFunction<&moveByPoint>>, ByCount<3, staticFunction<&moveByXY>>>, 2}};
const FunctionEntry kMoveToStatics[] = {
    {"create", overloadByCount<ByCount<2, staticFunction<&moveToPoint>>, ByCount<3, staticFunction<&moveToXY>>>, 2}};
// Two arguments, as in (1, 2), scale both axes to 2; three, as in (1, 2, 3), scale x to 2 and y to
// 3.
const FunctionEntry kScaleToStatics[] = {
    {"create", overloadByCount<ByCount<2, staticFunction<&scaleToBoth>>, ByCount<3, staticFunction<&scaleToXY>>>, 2}};
const FunctionEntry kRepeatForeverStatics[] = {{"create", staticFunction<&RepeatForever::create>, 1}};
const FunctionEntry kCallFuncStatics[] = {{"create", createCallFunc, 1}};
const FunctionEntry kSequenceStatics[] = {{"create", createSequence, 1}};

} // namespace

bool registerActionClasses(JSContext* cx, JS::HandleObject ns) {
    // Each parent stands earlier in the chain than the classes that name it; keep that order when
    // adding one. The && stops at the first define() that fails, so the classes after it stay
    // undefined and the result is false. Only Action lists the reference-counting methods, as the
    // root the other classes lead back to through their parents.
    return ClassBinder<Action>("Action").methods(kRefCountingMethods).methods(kActionMethods).define(cx, ns) &&
           ClassBinder<FiniteTimeAction>("FiniteTimeAction").parent<Action>().methods(kFiniteTimeActionMethods).define(cx, ns) &&
           ClassBinder<ActionInterval>("ActionInterval").parent<FiniteTimeAction>().methods(kActionIntervalMethods).define(cx, ns) &&
           ClassBinder<ActionInstant>("ActionInstant").parent<FiniteTimeAction>().define(cx, ns) &&
           ClassBinder<DelayTime>("DelayTime").parent<ActionInterval>().statics(kDelayTimeStatics).define(cx, ns) &&
           ClassBinder<FadeIn>("FadeIn").parent<ActionInterval>().statics(kFadeInStatics).define(cx, ns) &&
           ClassBinder<FadeOut>("FadeOut").parent<ActionInterval>().statics(kFadeOutStatics).define(cx, ns) &&
           ClassBinder<FadeTo>("FadeTo").parent<ActionInterval>().statics(kFadeToStatics).define(cx, ns) &&
           ClassBinder<MoveBy>("MoveBy").parent<ActionInterval>().statics(kMoveByStatics).define(cx, ns) &&
           ClassBinder<MoveTo>("MoveTo").parent<MoveBy>().statics(kMoveToStatics).define(cx, ns) &&
           ClassBinder<ScaleTo>("ScaleTo").parent<ActionInterval>().statics(kScaleToStatics).define(cx, ns) &&
           ClassBinder<RepeatForever>("RepeatForever").parent<ActionInterval>().statics(kRepeatForeverStatics).define(cx, ns) &&
           ClassBinder<CallFunc>("CallFunc").parent<ActionInstant>().statics(kCallFuncStatics).define(cx, ns) &&
           ClassBinder<Sequence>("Sequence").parent<ActionInterval>().statics(kSequenceStatics).define(cx, ns);
}

} // namespace engine::script
