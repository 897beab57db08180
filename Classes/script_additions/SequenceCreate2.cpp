// The sequence class's create2: a sequence built from one array of actions.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/actions/Sequence.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"

#include <js/Array.h>

namespace engine::script {

namespace {

// create2([action, ...]): the actions in order; one action is paired with an empty action, an
// empty array gives null. Anything but an array of bound finite-time actions fails.
bool createSequenceFromArray(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 1) return reportArgumentCount(cx, args.length(), 1);
    bool isArray = false;
    if (!args[0].isObject() || !JS::IsArrayObject(cx, args[0], &isArray) || !isArray)
        return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    JS::RootedObject array(cx, &args[0].toObject());
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    Array* actions = Array::create();
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
        FiniteTimeAction* action = nativeOf<FiniteTimeAction>(element);
        if (!action) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
        actions->addObject(action);
    }
    returnObject(args, scriptObjectFor(Sequence::create(actions)));
    return true;
}

VORLAP_DECLARE_SIGNATURE(createSequenceFromArray, "(array) -> Sequence");

const FunctionEntry kCreate2[] = {{"create2", createSequenceFromArray, 1}};

} // namespace

bool registerSequenceCreate2(JSContext* cx, JS::HandleObject) { return addStatics<Sequence>(cx, kCreate2); }

} // namespace engine::script
