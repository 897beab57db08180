#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <jsapi.h>

#include <cstdint>
#include <string>

namespace engine {
class Array;
class Dictionary;
class Ref;
} // namespace engine

// Conversions between script values and native values, one function per type. Each `to...`
// returns false when the value does not convert; an exception is then pending only when the
// script engine itself threw (a valueOf that throws, say), so the caller reports its own error
// text unless one is pending. Each `from...` returns false only when the script engine failed
// (out of memory), with an exception pending.
namespace engine::script {

// Any value by the language's number conversion (NaN allowed).
bool toNumber(JSContext* cx, JS::HandleValue value, double* out);
// The number conversion as a float.
bool toFloat(JSContext* cx, JS::HandleValue value, float* out);
// A 32-bit signed integer: the number conversion, NaN refused, truncated toward zero, values
// beyond the range clamped to its limits. "12" gives 12, 2.9 gives 2, true 1, null 0.
bool toInt32(JSContext* cx, JS::HandleValue value, int32_t* out);
// A 32-bit unsigned integer: as toInt32 with the unsigned range.
bool toUint32(JSContext* cx, JS::HandleValue value, uint32_t* out);
// An unsigned 16-bit integer: the number conversion, NaN refused, then modulo 2^16.
bool toUint16(JSContext* cx, JS::HandleValue value, uint16_t* out);
// The language's string conversion, as UTF-8 (7 gives "7", undefined gives "undefined").
bool toString(JSContext* cx, JS::HandleValue value, std::string* out);
// The language's truth rule; never fails.
bool toBoolean(JS::HandleValue value, bool* out);
// An object whose "r", "g" and "b" convert to numbers (NaN refused), each kept as its low 8 bits.
bool toColor3B(JSContext* cx, JS::HandleValue value, Color3B* out);
// As toColor3B with "a" as well; a missing "a" is 255.
bool toColor4B(JSContext* cx, JS::HandleValue value, Color4B* out);
// An object with numbers "x" and "y" (points).
bool toPoint(JSContext* cx, JS::HandleValue value, Point* out);
// An object with numbers "width" and "height" (points).
bool toSize(JSContext* cx, JS::HandleValue value, Size* out);
// An object with numbers "x", "y", "width" and "height" (points).
bool toRect(JSContext* cx, JS::HandleValue value, Rect* out);
// A plain object to a new autoreleased dictionary: each own enumerable property becomes a key;
// bound objects become their native objects, arrays engine arrays, other objects nested
// dictionaries, and strings, numbers and booleans text values. Null or undefined give null.
bool toDictionary(JSContext* cx, JS::HandleValue value, Dictionary** out);
// A script array to a new autoreleased engine array, elements converted as dictionary values.
bool toArray(JSContext* cx, JS::HandleValue value, Array** out);

bool fromNumber(JSContext* cx, double number, JS::MutableHandleValue out);
bool fromInt32(JSContext* cx, int32_t number, JS::MutableHandleValue out);
// Any 32-bit unsigned value, never negative (0 to 4,294,967,295).
bool fromUint32(JSContext* cx, uint32_t number, JS::MutableHandleValue out);
bool fromBoolean(JSContext* cx, bool value, JS::MutableHandleValue out);
// UTF-8 text to a script string; null gives null.
bool fromString(JSContext* cx, const char* text, JS::MutableHandleValue out);
bool fromString(JSContext* cx, const std::string& text, JS::MutableHandleValue out);
// {r, g, b}
bool fromColor3B(JSContext* cx, const Color3B& color, JS::MutableHandleValue out);
// {r, g, b, a}
bool fromColor4B(JSContext* cx, const Color4B& color, JS::MutableHandleValue out);
// {x, y}
bool fromPoint(JSContext* cx, const Point& point, JS::MutableHandleValue out);
// {width, height}
bool fromSize(JSContext* cx, const Size& size, JS::MutableHandleValue out);
// {x, y, width, height}
bool fromRect(JSContext* cx, const Rect& rect, JS::MutableHandleValue out);
// A dictionary to a plain object: text values become strings, dictionaries nested objects, arrays
// script arrays, other objects their bound script objects (undefined when none); null gives null.
bool fromDictionary(JSContext* cx, const Dictionary* dictionary, JS::MutableHandleValue out);
// An engine array to a script array, elements as in fromDictionary; null gives null.
bool fromArray(JSContext* cx, const Array* array, JS::MutableHandleValue out);

} // namespace engine::script
