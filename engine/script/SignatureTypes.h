#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/script/FunctionSignature.h"
#include "engine/script/TypeId.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

// The names the script API reference gives the value types of bound parameters and results: one
// per conversion of BindingThunks.h, as scripts see them.
namespace engine::script {

struct Ignored;

template <class T, class Enable = void>
struct TypeText {
    // A bound class: its script name, known once the host has defined it.
    static std::string name() {
        if constexpr (std::is_pointer_v<T>)
            return boundClassName(typeIdOf<std::remove_cv_t<std::remove_pointer_t<T>>>());
        else
            return "object";
    }
};

#define VORLAP_TYPE_TEXT(type, text)                     \
    template <>                                          \
    struct TypeText<type> {                              \
        static std::string name() { return text; }       \
    }
VORLAP_TYPE_TEXT(void, "");
VORLAP_TYPE_TEXT(int32_t, "int");
VORLAP_TYPE_TEXT(uint32_t, "uint");
VORLAP_TYPE_TEXT(int16_t, "int16");
VORLAP_TYPE_TEXT(uint16_t, "uint16");
VORLAP_TYPE_TEXT(uint8_t, "uint8");
VORLAP_TYPE_TEXT(float, "number");
VORLAP_TYPE_TEXT(double, "number");
VORLAP_TYPE_TEXT(bool, "bool");
VORLAP_TYPE_TEXT(std::string, "string");
VORLAP_TYPE_TEXT(const char*, "string");
VORLAP_TYPE_TEXT(Color3B, "Color3B");
VORLAP_TYPE_TEXT(Color4B, "Color4B");
VORLAP_TYPE_TEXT(Point, "Point");
VORLAP_TYPE_TEXT(Size, "Size");
VORLAP_TYPE_TEXT(Rect, "Rect");
VORLAP_TYPE_TEXT(Dictionary*, "object");
VORLAP_TYPE_TEXT(const Dictionary*, "object");
VORLAP_TYPE_TEXT(Array*, "array");
VORLAP_TYPE_TEXT(const Array*, "array");
VORLAP_TYPE_TEXT(Ignored, "any");
#undef VORLAP_TYPE_TEXT

// Enumerations travel as integers.
template <class T>
struct TypeText<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string name() { return "int"; }
};

template <class T>
std::string typeText() {
    return TypeText<std::remove_cv_t<std::remove_reference_t<T>>>::name();
}

// "(int, [bool]) -> Sprite": the parameters, the last `optional` of them in brackets, and the
// result unless there is none.
template <class R, std::size_t Optional, class... A>
std::string signatureText() {
    constexpr std::size_t count = sizeof...(A);
    const std::string names[] = {typeText<A>()..., std::string()};
    std::string text = "(";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += ", ";
        const bool optional = i >= count - Optional;
        text += optional ? "[" + names[i] + "]" : names[i];
    }
    text += ")";
    const std::string result = typeText<R>();
    if (!result.empty()) text += " -> " + result;
    return text;
}

} // namespace engine::script
