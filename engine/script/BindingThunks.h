#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/script/BindingErrors.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/BoundObject.h"
#include "engine/script/Conversions.h"
#include "engine/script/FunctionSignature.h"
#include "engine/script/SignatureTypes.h"

#include <jsapi.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// Templates that turn native functions into script functions. A binding table lists entries such
// as
//     {"setPosition", method<&Node::setPositionXY>, 2},
//     {"create", staticFunction<&Sprite::create>, 1},
// and the template does the rest in the binding layer's fixed order: for a method the native
// object behind `this` ("Invalid Native Object", whatever the count), then the argument count,
// then object arguments ("Invalid Native Object"), then the other arguments left to right ("Error
// processing arguments"), the call, and the result conversion. Trailing parameters may take
// defaults: method<&Layer::doModal, 10> accepts 1 or 2 arguments and reports the expected count 1.
namespace engine::script {

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// ---- argument conversions, by parameter type ----

// How a parameter type is converted. `kIsObject` parameters are bound objects, converted before
// the others. `Storage` holds the converted value; `pass` hands it to the native function.
template <class T, class Enable = void>
struct ArgConversion; // no conversion exists for this parameter type

template <class Storage_, bool (*Convert)(JSContext*, JS::HandleValue, Storage_*)>
struct PlainArg {
    using Storage = Storage_;
    static constexpr bool kIsObject = false;
    static bool from(JSContext* cx, JS::HandleValue v, Storage* out) { return Convert(cx, v, out); }
    static Storage& pass(Storage& s) { return s; }
};

inline bool toBooleanArg(JSContext*, JS::HandleValue v, bool* out) { return toBoolean(v, out); }
inline bool toDoubleArg(JSContext* cx, JS::HandleValue v, double* out) { return toNumber(cx, v, out); }

template <> struct ArgConversion<int32_t> : PlainArg<int32_t, toInt32> {};
template <> struct ArgConversion<uint32_t> : PlainArg<uint32_t, toUint32> {};
template <> struct ArgConversion<uint16_t> : PlainArg<uint16_t, toUint16> {};
template <> struct ArgConversion<float> : PlainArg<float, toFloat> {};
template <> struct ArgConversion<double> : PlainArg<double, toDoubleArg> {};
template <> struct ArgConversion<bool> : PlainArg<bool, toBooleanArg> {};
template <> struct ArgConversion<std::string> : PlainArg<std::string, toString> {};
template <> struct ArgConversion<Color3B> : PlainArg<Color3B, toColor3B> {};
template <> struct ArgConversion<Color4B> : PlainArg<Color4B, toColor4B> {};
template <> struct ArgConversion<Point> : PlainArg<Point, toPoint> {};
template <> struct ArgConversion<Size> : PlainArg<Size, toSize> {};
template <> struct ArgConversion<Rect> : PlainArg<Rect, toRect> {};
template <> struct ArgConversion<Dictionary*> : PlainArg<Dictionary*, toDictionary> {};
template <> struct ArgConversion<Array*> : PlainArg<Array*, toArray> {};

// An 8-bit value (an opacity): converted as an unsigned 16-bit value, of which the low 8 bits pass.
template <>
struct ArgConversion<uint8_t> {
    using Storage = uint8_t;
    static constexpr bool kIsObject = false;
    static bool from(JSContext* cx, JS::HandleValue v, Storage* out) {
        uint16_t wide;
        if (!toUint16(cx, v, &wide)) return false;
        *out = uint8_t(wide & 0xFF);
        return true;
    }
    static Storage& pass(Storage& s) { return s; }
};

// Text handed to a `const char*` parameter lives until the native function returns.
template <>
struct ArgConversion<const char*> {
    using Storage = std::string;
    static constexpr bool kIsObject = false;
    static bool from(JSContext* cx, JS::HandleValue v, Storage* out) { return toString(cx, v, out); }
    static const char* pass(Storage& s) { return s.c_str(); }
};

// A bound object: the native object paired with the script object, which must be of the
// parameter's class (or derive from it).
template <class T>
struct ArgConversion<T*, std::enable_if_t<std::is_class_v<T> && !std::is_same_v<Bare<T>, Dictionary> &&
                                          !std::is_same_v<Bare<T>, Array>>> {
    using Storage = T*;
    static constexpr bool kIsObject = true;
    static bool from(JSContext*, JS::HandleValue v, Storage* out) {
        *out = nativeOf<std::remove_const_t<T>>(v);
        return *out != nullptr;
    }
    static Storage& pass(Storage& s) { return s; }
};

// A parameter that takes any script value and is not read: for script methods that accept an
// argument for compatibility and ignore it.
struct Ignored {};
template <>
struct ArgConversion<Ignored> {
    using Storage = Ignored;
    static constexpr bool kIsObject = false;
    static bool from(JSContext*, JS::HandleValue, Storage*) { return true; }
    static Storage& pass(Storage& s) { return s; }
};

// Enumerations travel as 32-bit integers.
template <class T>
struct ArgConversion<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Storage = T;
    static constexpr bool kIsObject = false;
    static bool from(JSContext* cx, JS::HandleValue v, Storage* out) {
        int32_t n;
        if (!toInt32(cx, v, &n)) return false;
        *out = T(n);
        return true;
    }
    static Storage& pass(Storage& s) { return s; }
};

template <class T>
using ArgOf = ArgConversion<Bare<T>>;

// ---- result conversions, by result type ----

template <class T, class Enable = void>
struct ResultConversion; // no conversion exists for this result type

template <>
struct ResultConversion<int32_t> {
    static bool to(JSContext* cx, int32_t v, JS::MutableHandleValue out) { return fromInt32(cx, v, out); }
};
template <>
struct ResultConversion<uint32_t> {
    static bool to(JSContext* cx, uint32_t v, JS::MutableHandleValue out) { return fromUint32(cx, v, out); }
};
template <class T>
struct ResultConversion<T, std::enable_if_t<std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
                                            std::is_same_v<T, int16_t> || std::is_enum_v<T>>> {
    static bool to(JSContext* cx, T v, JS::MutableHandleValue out) { return fromInt32(cx, int32_t(v), out); }
};
template <class T>
struct ResultConversion<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool to(JSContext* cx, T v, JS::MutableHandleValue out) { return fromNumber(cx, double(v), out); }
};
template <>
struct ResultConversion<bool> {
    static bool to(JSContext* cx, bool v, JS::MutableHandleValue out) { return fromBoolean(cx, v, out); }
};
template <>
struct ResultConversion<std::string> {
    static bool to(JSContext* cx, const std::string& v, JS::MutableHandleValue out) { return fromString(cx, v, out); }
};
template <>
struct ResultConversion<const char*> {
    static bool to(JSContext* cx, const char* v, JS::MutableHandleValue out) { return fromString(cx, v, out); }
};
template <>
struct ResultConversion<Color3B> {
    static bool to(JSContext* cx, const Color3B& v, JS::MutableHandleValue out) { return fromColor3B(cx, v, out); }
};
template <>
struct ResultConversion<Color4B> {
    static bool to(JSContext* cx, const Color4B& v, JS::MutableHandleValue out) { return fromColor4B(cx, v, out); }
};
template <>
struct ResultConversion<Point> {
    static bool to(JSContext* cx, const Point& v, JS::MutableHandleValue out) { return fromPoint(cx, v, out); }
};
template <>
struct ResultConversion<Size> {
    static bool to(JSContext* cx, const Size& v, JS::MutableHandleValue out) { return fromSize(cx, v, out); }
};
template <>
struct ResultConversion<Rect> {
    static bool to(JSContext* cx, const Rect& v, JS::MutableHandleValue out) { return fromRect(cx, v, out); }
};
template <>
struct ResultConversion<Dictionary*> {
    static bool to(JSContext* cx, const Dictionary* v, JS::MutableHandleValue out) { return fromDictionary(cx, v, out); }
};
template <>
struct ResultConversion<Array*> {
    static bool to(JSContext* cx, const Array* v, JS::MutableHandleValue out) { return fromArray(cx, v, out); }
};
// A native object becomes its bound script object (made on first use), or null.
template <class T>
struct ResultConversion<T*, std::enable_if_t<std::is_class_v<T> && !std::is_same_v<Bare<T>, Dictionary> &&
                                             !std::is_same_v<Bare<T>, Array>>> {
    static bool to(JSContext*, T* v, JS::MutableHandleValue out) {
        JSObject* object = scriptObjectFor(const_cast<std::remove_const_t<T>*>(v));
        if (object)
            out.setObject(*object);
        else
            out.setNull();
        return true;
    }
};

template <class T>
using ResultOf = ResultConversion<Bare<T>>;

// ---- the shape of a native function ----

template <class... A>
struct ArgumentList;

template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Self = C;
    using Result = R;
    using Args = ArgumentList<A...>;
    static constexpr bool kIsMember = true;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Args = ArgumentList<A...>;
    static constexpr bool kIsMember = false;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};

// A free function `R f(Self*, A...)` used as a method of Self.
template <class F>
struct SelfFirst;
template <class R, class S, class... A>
struct SelfFirst<R (*)(S*, A...)> {
    using Self = S;
    using Result = R;
    using Args = ArgumentList<A...>;
};
template <class R, class S, class... A>
struct SelfFirst<R (*)(S*, A...) noexcept> : SelfFirst<R (*)(S*, A...)> {};

// Which count message a binding gives.
enum class CountMessage {
    Numbered, // "wrong number of arguments: %d, was expecting %d" (methods, constructors)
    Plain,    // "wrong number of arguments" (static functions)
};

template <class... A>
struct ArgumentList {
    static constexpr unsigned kCount = sizeof...(A);
    using Storage = std::tuple<typename ArgOf<A>::Storage...>;
    using Indices = std::index_sequence_for<A...>;

    template <std::size_t I>
    using ArgAt = ArgOf<std::tuple_element_t<I, std::tuple<A...>>>;

    template <std::size_t I>
    static bool convertOne(JSContext* cx, const JS::CallArgs& args, Storage& out, bool objects) {
        using Conv = ArgAt<I>;
        if (Conv::kIsObject != objects || I >= args.length()) return true;
        return Conv::from(cx, args[I], &std::get<I>(out));
    }

    template <std::size_t I, class Defaults>
    static void fillDefault(Storage& out, unsigned given, const Defaults& defaults) {
        constexpr std::size_t first = kCount - std::tuple_size_v<Defaults>;
        if constexpr (I >= first) {
            using S = std::tuple_element_t<I, Storage>;
            if (I >= given) std::get<I>(out) = S(std::get<I - first>(defaults));
        }
    }

    // Converts the given arguments into `out` (missing trailing ones take `defaults`); null on
    // success, else the message the call fails with.
    template <class Defaults, std::size_t... I>
    static const char* convert(JSContext* cx, const JS::CallArgs& args, Storage& out, const Defaults& defaults,
                               std::index_sequence<I...>) {
        (void)cx, (void)out, (void)defaults; // unused for a function without parameters
        (fillDefault<I>(out, args.length(), defaults), ...);
        if (!(convertOne<I>(cx, args, out, true) && ...)) return kInvalidNativeObject;
        if (!(convertOne<I>(cx, args, out, false) && ...)) return kErrorProcessingArguments;
        return nullptr;
    }

    template <class Self, class Fn, std::size_t... I>
    static decltype(auto) invokeMember(Self* self, Fn fn, Storage& s, std::index_sequence<I...>) {
        return (self->*fn)(ArgAt<I>::pass(std::get<I>(s))...);
    }
    template <class Fn, class... Lead, std::size_t... I>
    static decltype(auto) invokeFree(Fn fn, Storage& s, std::index_sequence<I...>, Lead*... lead) {
        return fn(lead..., ArgAt<I>::pass(std::get<I>(s))...);
    }
};

// The signature text of a binding with result R, parameters Args, the last `Optional` of them
// taking defaults (see FunctionSignature.h).
template <class R, std::size_t Optional, class Args>
struct SignatureOf;
template <class R, std::size_t Optional, class... A>
struct SignatureOf<R, Optional, ArgumentList<A...>> {
    static std::string text() { return signatureText<R, Optional, A...>(); }
};

// Records the signature of the thunk being instantiated, once, when the program starts.
template <JSNative Thunk, class R, std::size_t Optional, class Args>
inline void recordThunkSignature() {
    (void)SignatureRecord<Thunk, &SignatureOf<R, Optional, Args>::text>::recorded;
}

// Stores the result of `call()` in the call's return value.
template <class R, class Call>
bool returnResult(JSContext* cx, const JS::CallArgs& args, Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        args.rval().setUndefined();
        return true;
    } else {
        decltype(auto) result = call();
        return ResultOf<R>::to(cx, result, args.rval());
    }
}

// The whole call after the `this` check: count, conversions, call, result.
template <class Args, class R, CountMessage Message, class Defaults, class Invoke>
bool runBinding(JSContext* cx, const JS::CallArgs& args, const Defaults& defaults, Invoke invoke) {
    constexpr unsigned required = Args::kCount - unsigned(std::tuple_size_v<Defaults>);
    static_assert(std::tuple_size_v<Defaults> <= Args::kCount, "more defaults than parameters");
    if (args.length() < required || args.length() > Args::kCount) {
        if constexpr (Message == CountMessage::Numbered)
            return reportArgumentCount(cx, args.length(), required);
        else
            return reportArgumentCount(cx);
    }
    typename Args::Storage storage;
    if (const char* failure = Args::convert(cx, args, storage, defaults, typename Args::Indices()))
        return VORLAP_FAIL_CALL(cx, args, failure);
    return returnResult<R>(cx, args, [&]() -> decltype(auto) { return invoke(storage); });
}

// The native T behind the call's `this`; null after reporting "Invalid Native Object".
template <class T>
T* thisNative(JSContext* cx, const JS::CallArgs& args) {
    T* self = args.thisv().isObject() ? nativeOf<T>(&args.thisv().toObject()) : nullptr;
    if (!self) VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
    return self;
}

// ---- the script functions ----

// A member function as a method of its class.
template <auto Fn, auto... Defaults>
bool method(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = Callable<decltype(Fn)>;
    static_assert(Shape::kIsMember, "method<> takes a member function; use methodOf<> for a free one");
    using Self = typename Shape::Self;
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &method<Fn, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Self* self = thisNative<Self>(cx, args);
    if (!self) return false;
    return runBinding<Args, typename Shape::Result, CountMessage::Numbered>(
        cx, args, std::make_tuple(Defaults...),
        [self](auto& storage) -> decltype(auto) { return Args::invokeMember(self, Fn, storage, typename Args::Indices()); });
}

// A free function `R f(Self*, A...)` as a method of Self: for script methods that are not one
// native member function (an overload chosen by name, a fixed extra argument).
template <auto Fn, auto... Defaults>
bool methodOf(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = SelfFirst<decltype(Fn)>;
    using Self = typename Shape::Self;
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &methodOf<Fn, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Self* self = thisNative<Self>(cx, args);
    if (!self) return false;
    return runBinding<Args, typename Shape::Result, CountMessage::Numbered>(
        cx, args, std::make_tuple(Defaults...),
        [self](auto& storage) -> decltype(auto) { return Args::invokeFree(Fn, storage, typename Args::Indices(), self); });
}

// A member function of a singleton class, called on the singleton's current instance
// (`Instance()`) rather than on the pointer the script object was made for: a singleton that was
// destroyed and made again leaves no dangling pointer behind. `this` is checked as for method<>.
template <auto Fn, auto Instance, auto... Defaults>
bool singletonMethod(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = Callable<decltype(Fn)>;
    static_assert(Shape::kIsMember, "singletonMethod<> takes a member function");
    using Self = typename Shape::Self;
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &singletonMethod<Fn, Instance, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!thisNative<Self>(cx, args)) return false;
    Self* self = Instance();
    return runBinding<Args, typename Shape::Result, CountMessage::Numbered>(
        cx, args, std::make_tuple(Defaults...),
        [self](auto& storage) -> decltype(auto) { return Args::invokeMember(self, Fn, storage, typename Args::Indices()); });
}

// singletonMethod<> for a free function `R f(Self*, A...)`.
template <auto Fn, auto Instance, auto... Defaults>
bool singletonMethodOf(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = SelfFirst<decltype(Fn)>;
    using Self = typename Shape::Self;
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &singletonMethodOf<Fn, Instance, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!thisNative<Self>(cx, args)) return false;
    Self* self = Instance();
    return runBinding<Args, typename Shape::Result, CountMessage::Numbered>(
        cx, args, std::make_tuple(Defaults...),
        [self](auto& storage) -> decltype(auto) { return Args::invokeFree(Fn, storage, typename Args::Indices(), self); });
}

// A static function; a wrong count gives the plain "wrong number of arguments".
template <auto Fn, auto... Defaults>
bool staticFunction(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = Callable<decltype(Fn)>;
    static_assert(!Shape::kIsMember, "staticFunction<> takes a free or static member function");
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &staticFunction<Fn, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return runBinding<Args, typename Shape::Result, CountMessage::Plain>(
        cx, args, std::make_tuple(Defaults...),
        [](auto& storage) -> decltype(auto) { return Args::invokeFree(Fn, storage, typename Args::Indices()); });
}

// A static function that reports a wrong count with the numbers, as a few named ones do.
template <auto Fn, auto... Defaults>
bool staticFunctionCounted(JSContext* cx, unsigned argc, JS::Value* vp) {
    using Shape = Callable<decltype(Fn)>;
    static_assert(!Shape::kIsMember, "staticFunctionCounted<> takes a free or static member function");
    using Args = typename Shape::Args;
    constexpr JSNative kThis = &staticFunctionCounted<Fn, Defaults...>;
    recordThunkSignature<kThis, typename Shape::Result, sizeof...(Defaults), Args>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return runBinding<Args, typename Shape::Result, CountMessage::Numbered>(
        cx, args, std::make_tuple(Defaults...),
        [](auto& storage) -> decltype(auto) { return Args::invokeFree(Fn, storage, typename Args::Indices()); });
}

// One form of a script function that takes different native calls by its argument count.
template <unsigned Count, JSNative Native>
struct ByCount {
    static constexpr unsigned kCount = Count;
    static constexpr JSNative kNative = Native;
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp) { return Native(cx, argc, vp); }
};

// Runs the form whose count matches; any other count gives the plain "wrong number of arguments".
// For static functions; methods take methodOverloadByCount.
//     {"create", overloadByCount<ByCount<2, staticFunction<&moveByPoint>>,
//                                ByCount<3, staticFunction<&moveByXY>>>, 2},
// The forms' signatures, one after the other.
template <class... Forms>
std::string overloadSignatures() {
    std::string text;
    auto form = [](JSNative native, unsigned count) {
        std::string recorded = signatureOf(native);
        return recorded.empty() ? "(" + std::to_string(count) + " arguments)" : recorded;
    };
    ((text += (text.empty() ? "" : " or ") + form(Forms::kNative, Forms::kCount)), ...);
    return text;
}

template <class... Forms>
bool overloadByCount(JSContext* cx, unsigned argc, JS::Value* vp) {
    (void)SignatureRecord<&overloadByCount<Forms...>, &overloadSignatures<Forms...>>::recorded;
    bool matched = false, ok = false;
    ((!matched && argc == Forms::kCount ? (matched = true, ok = Forms::call(cx, argc, vp)) : false), ...);
    return matched ? ok : reportArgumentCount(cx);
}

// overloadByCount for the methods of Self: the native object behind `this` is looked up first, so
// a call on a dead or foreign object reports "Invalid Native Object" whatever the count.
//     {"setPosition", methodOverloadByCount<Node, ByCount<1, methodOf<&setPositionPoint>>,
//                                                ByCount<2, methodOf<&setPositionXY>>>, 1},
template <class Self, class... Forms>
bool methodOverloadByCount(JSContext* cx, unsigned argc, JS::Value* vp) {
    (void)SignatureRecord<&methodOverloadByCount<Self, Forms...>, &overloadSignatures<Forms...>>::recorded;
    if (!thisNative<Self>(cx, JS::CallArgsFromVp(argc, vp))) return false;
    return overloadByCount<Forms...>(cx, argc, vp);
}

// Sets a call's result to `object`, or null when there is none.
inline void returnObject(const JS::CallArgs& args, JSObject* object) {
    if (object)
        args.rval().setObject(*object);
    else
        args.rval().setNull();
}

// Keeps a script function and its `this` (undefined for none) on a bound object, where the
// native side finds them: they live as long as the object's pairing.
inline void setScriptHandler(JSObject* object, const JS::Value& function, const JS::Value& thisValue) {
    JS::SetReservedSlot(object, kSlotHandler, function);
    JS::SetReservedSlot(object, kSlotHandlerTarget, thisValue);
}

// ---- constructors ----

// Pairs a native object made by a script constructor with a new script object whose prototype is
// that of `new.target` (so script subclasses work) and returns it through `args`. A call without
// `new` is refused before any native object is made (`key` is then null).
bool finishConstruction(JSContext* cx, const JS::CallArgs& args, TypeId type, void* key);

// The generated constructor: exactly 0 arguments; the native object is made with its default
// constructor (no init) and, when reference-counted, autoreleased.
template <class T>
bool constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr JSNative kThis = &constructor<T>;
    recordThunkSignature<kThis, void, 0, ArgumentList<>>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    if (!args.isConstructing()) return finishConstruction(cx, args, typeIdOf<T>(), nullptr);
    T* native = new T();
    if constexpr (std::is_base_of_v<Ref, T>) {
        native->autorelease();
        return finishConstruction(cx, args, typeIdOf<T>(), proxyKey(native));
    } else {
        if (finishConstruction(cx, args, typeIdOf<T>(), proxyKey(native))) return true;
        delete native;
        return false;
    }
}

// As constructor<T>, then the class's own init(), which must succeed ("Error processing
// arguments" otherwise): the engine's node classes are unusable before it.
template <class T>
bool constructorWithInit(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr JSNative kThis = &constructorWithInit<T>;
    recordThunkSignature<kThis, void, 0, ArgumentList<>>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    if (!args.isConstructing()) return finishConstruction(cx, args, typeIdOf<T>(), nullptr);
    T* native = new T();
    native->autorelease();
    if (!native->init()) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    return finishConstruction(cx, args, typeIdOf<T>(), proxyKey(native));
}

// A constructor that makes nothing and ends the script without an exception (for abstract
// natives that only exist as part of another object).
bool refusingConstructor(JSContext* cx, unsigned argc, JS::Value* vp);

// A constructor for classes scripts get only from factories: reports "<class> has no script
// constructor" as a catchable error.
bool noConstructor(JSContext* cx, unsigned argc, JS::Value* vp);

} // namespace engine::script
