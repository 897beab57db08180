#pragma once

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/script/BindingThunks.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

// Script functions of the armature classes that the binding layer's templates do not make.
namespace Kelvra::KvArmature::script {

// An integer by the rule of the playback clock's integer setters: the nearest integer, halves
// upward (2.5 gives 3). A number that is NaN, at most -2,147,483,649 or at least 2,147,483,648
// has no such integer: false, with a catchable error reported.
bool toRoundedInt32(JSContext* cx, JS::HandleValue value, int32_t* out);

// The first `count` arguments of a call as texts, for a form of a binding that chooses its native
// call by the argument count: such a binding reports an argument without a text form (a symbol)
// as it reports a count it has no form for, with the plain "wrong number of arguments".
bool overloadTexts(JSContext* cx, const JS::CallArgs& args, std::string* texts, unsigned count);

// The signature texts of the templates below (see engine/script/FunctionSignature.h).
inline std::string roundedIntSetterText() { return "(number rounded to an int)"; }
inline std::string namesMethodText() { return "() -> array"; }
inline std::string plainConstructorText() { return "()"; }

// A setter `void (T::*)(const int&)` taking its value by toRoundedInt32. Exactly one argument.
template <class T, void (T::*Setter)(const int&)>
bool roundedIntSetter(JSContext* cx, unsigned argc, JS::Value* vp) {
    (void)engine::script::SignatureRecord<&roundedIntSetter<T, Setter>, &roundedIntSetterText>::recorded;
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    T* self = engine::script::thisNative<T>(cx, args);
    if (!self) return false;
    if (args.length() != 1) return engine::script::reportArgumentCount(cx, args.length(), 1);
    int32_t value = 0;
    if (!toRoundedInt32(cx, args[0], &value)) return false;
    (self->*Setter)(value);
    args.rval().setUndefined();
    return true;
}

// A list of names as an engine array of texts, which becomes a script array of strings.
inline engine::Array* namesArray(const std::vector<std::string>& names) {
    engine::Array* array = engine::Array::create();
    for (const std::string& name : names) array->addObject(engine::String::create(name));
    return array;
}

// A method that returns a list of names as a script array of strings; any arguments are
// accepted and none is read.
template <class T, std::vector<std::string> (T::*Names)() const>
bool namesMethod(JSContext* cx, unsigned argc, JS::Value* vp) {
    (void)engine::script::SignatureRecord<&namesMethod<T, Names>, &namesMethodText>::recorded;
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    T* self = engine::script::thisNative<T>(cx, args);
    if (!self) return false;
    return engine::script::fromArray(cx, namesArray((self->*Names)()), args.rval());
}

// The constructor of a class whose script `new` ignores its arguments: `make()` gives the native
// object (autoreleased when reference-counted), which is paired with the new script object.
template <class T, T* (*Make)()>
bool plainConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    (void)engine::script::SignatureRecord<&plainConstructor<T, Make>, &plainConstructorText>::recorded;
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.isConstructing())
        return engine::script::finishConstruction(cx, args, engine::script::typeIdOf<T>(), nullptr);
    T* native = Make();
    return engine::script::finishConstruction(cx, args, engine::script::typeIdOf<T>(),
                                              engine::script::proxyKey(native));
}

} // namespace Kelvra::KvArmature::script
