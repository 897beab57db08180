/*
 * Converts script values to native ones and back. Converters return false on failure; an exception
 * is pending when an engine call threw, but not when a value was merely refused, such as a
 * non-object or a NaN. Containers convert recursively: toDictionary and toArray pass each element
 * to toContainerValue, which calls them again for nested ones, and fromDictionary and fromArray do
 * the same with fromContainerValue. Reading a property or coercing a value can run script code and
 * the garbage collector, so the objects in use are held in rooted variables.
 */
#include "engine/script/Conversions.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/BoundObject.h"

#include <js/Array.h>
#include <js/CharacterEncoding.h>
#include <js/Conversions.h>
#include <js/Exception.h>
#include <js/PropertyAndElement.h>

#include <cmath>
#include <limits>

namespace engine::script {

namespace {

// Truncates toward zero and clamps into [lo, hi]; false for NaN.
template <class Int>
bool truncateInto(double number, Int* out) {
    // NaN has no integer value and would pass both range tests below, reaching a cast that is
    // undefined for it.
    if (std::isnan(number)) return false;
    // The limits are compared as doubles before the cast, because casting an out-of-range double
    // is undefined. For int32_t, 3000000000 becomes 2147483647; for uint32_t, -5.5 truncates to -5
    // and then clamps to 0. Infinities end at the limits.
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    double t = std::trunc(number);
    *out = t <= lo ? std::numeric_limits<Int>::min() : t >= hi ? std::numeric_limits<Int>::max() : Int(t);
    return true;
}

// A named property of `value` (which must be an object) as a number; NaN refused.
bool numberProperty(JSContext* cx, JS::HandleObject object, const char* name, double* out) {
    // A missing property reads as undefined, converts to NaN and is refused without an exception.
    // Ordinary coercion applies otherwise: null counts as 0 and "12" as 12. A getter or valueOf
    // that throws leaves its exception pending.
    JS::RootedValue v(cx);
    if (!JS_GetProperty(cx, object, name, &v)) return false;
    if (!JS::ToNumber(cx, v, out)) return false;
    return !std::isnan(*out);
}

// The low 8 bits of a number's integer part, as colour channels are kept.
uint8_t channel(double number) { return JS::ToUint8(number); }

bool setNumber(JSContext* cx, JS::HandleObject object, const char* name, double number) {
    JS::RootedValue v(cx, JS::NumberValue(number));
    return JS_SetProperty(cx, object, name, v);
}

// Makes a plain object with the given numbers as properties.
template <std::size_t N>
bool numbersObject(JSContext* cx, const char* const (&names)[N], const double (&numbers)[N],
                   JS::MutableHandleValue out) {
    // N is deduced from both arrays, so a name without a number does not compile. `out` is set
    // only once all properties are in place.
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!setNumber(cx, object, names[i], numbers[i])) return false;
    out.setObject(*object);
    return true;
}

bool toContainerValue(JSContext* cx, JS::HandleValue value, Ref** out);

// Strings, dictionaries and arrays are copied into fresh script values, so later changes to the
// script copy do not reach the native container. Numbers and booleans that came in through
// toContainerValue were stored as text and come back as strings: 5 returns as "5".
bool fromContainerValue(JSContext* cx, Ref* value, JS::MutableHandleValue out) {
    if (!value) {
        out.setNull();
        return true;
    }
    if (auto* text = dynamic_cast<String*>(value)) return fromString(cx, text->getString(), out);
    if (auto* dictionary = dynamic_cast<Dictionary*>(value)) return fromDictionary(cx, dictionary, out);
    if (auto* array = dynamic_cast<Array*>(value)) return fromArray(cx, array, out);
    // Any other native object is represented by its script object, or by undefined when there is
    // none; neither case is an error.
    JSObject* object = scriptObjectFor(value);
    if (object)
        out.setObject(*object);
    else
        out.setUndefined();
    return true;
}

} // namespace

// NaN is accepted here and in toFloat; the integer converters refuse it.
bool toNumber(JSContext* cx, JS::HandleValue value, double* out) { return JS::ToNumber(cx, value, out); }

bool toFloat(JSContext* cx, JS::HandleValue value, float* out) {
    double number;
    if (!JS::ToNumber(cx, value, &number)) return false;
    *out = float(number);
    return true;
}

// Clamps, unlike the wrapping ToInt32 of the script language: 4294967297 gives 2147483647, not 1.
bool toInt32(JSContext* cx, JS::HandleValue value, int32_t* out) {
    double number;
    if (!JS::ToNumber(cx, value, &number)) return false;
    return truncateInto(number, out);
}

bool toUint32(JSContext* cx, JS::HandleValue value, uint32_t* out) {
    double number;
    if (!JS::ToNumber(cx, value, &number)) return false;
    return truncateInto(number, out);
}

// Wraps modulo 65536 where the 32-bit converters clamp: 65537 gives 1 and -1 gives 65535.
bool toUint16(JSContext* cx, JS::HandleValue value, uint16_t* out) {
    double number;
    if (!JS::ToNumber(cx, value, &number)) return false;
    // ToUint16 would turn NaN into 0, so it has to be refused first.
    if (std::isnan(number)) return false;
    *out = JS::ToUint16(number);
    return true;
}

// Objects go through their own toString, which may run script code; a symbol throws. The encoded
// buffer is freed on return, hence the copy into `out`.
bool toString(JSContext* cx, JS::HandleValue value, std::string* out) {
    JS::RootedString text(cx, JS::ToString(cx, value));
    if (!text) return false;
    JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, text);
    if (!utf8) return false;
    out->assign(utf8.get());
    return true;
}

// Cannot fail; it returns a bool only to match the other converters. Script truthiness applies, so
// the string "false" gives true and "" gives false.
bool toBoolean(JS::HandleValue value, bool* out) {
    *out = JS::ToBoolean(value);
    return true;
}

// All three channels are required, and `out` is written only after all were read. Channels wrap to
// 8 bits instead of clamping: 300 becomes 44 and -1 becomes 255.
bool toColor3B(JSContext* cx, JS::HandleValue value, Color3B* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    double r, g, b;
    if (!numberProperty(cx, object, "r", &r) || !numberProperty(cx, object, "g", &g) ||
        !numberProperty(cx, object, "b", &b))
        return false;
    *out = Color3B(channel(r), channel(g), channel(b));
    return true;
}

bool toColor4B(JSContext* cx, JS::HandleValue value, Color4B* out) {
    Color3B rgb;
    if (!toColor3B(cx, value, &rgb)) return false;
    // toColor3B has succeeded, so the value is known to be an object here.
    JS::RootedObject object(cx, &value.toObject());
    bool hasAlpha = false;
    if (!JS_HasProperty(cx, object, "a", &hasAlpha)) return false;
    // A colour without "a" is opaque. A property "a" that exists but holds undefined converts to
    // NaN, so the whole colour is refused instead of getting 255.
    double a = 255;
    if (hasAlpha && !numberProperty(cx, object, "a", &a)) return false;
    *out = Color4B(rgb.r, rgb.g, rgb.b, channel(a));
    return true;
}

// Both coordinates are required; `out` keeps its old value on failure. The doubles are narrowed to
// float, so 0.1 does not survive exactly.
bool toPoint(JSContext* cx, JS::HandleValue value, Point* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    double x, y;
    if (!numberProperty(cx, object, "x", &x) || !numberProperty(cx, object, "y", &y)) return false;
    *out = Point(float(x), float(y));
    return true;
}

bool toSize(JSContext* cx, JS::HandleValue value, Size* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    double w, h;
    if (!numberProperty(cx, object, "width", &w) || !numberProperty(cx, object, "height", &h)) return false;
    *out = Size(float(w), float(h));
    return true;
}

// Expects four flat properties, not nested origin and size objects; fromRect writes the same
// shape.
bool toRect(JSContext* cx, JS::HandleValue value, Rect* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    double x, y, w, h;
    if (!numberProperty(cx, object, "x", &x) || !numberProperty(cx, object, "y", &y) ||
        !numberProperty(cx, object, "width", &w) || !numberProperty(cx, object, "height", &h))
        return false;
    *out = Rect(float(x), float(y), float(w), float(h));
    return true;
}

namespace {

// Turns any script value into an object a native container can hold. Success with a null `out`
// means there is nothing to store, so callers must test the item as well as the result.
bool toContainerValue(JSContext* cx, JS::HandleValue value, Ref** out) {
    *out = nullptr;
    if (value.isNullOrUndefined()) return true;
    if (value.isObject()) {
        JS::RootedObject object(cx, &value.toObject());
        // Tested before the array and dictionary cases, otherwise a bound object would be copied
        // property by property. One whose native is gone, or a prototype, makes the conversion
        // fail instead of counting as null.
        if (isBoundObject(object)) {
            *out = nativeOf<Ref>(object);
            return *out != nullptr;
        }
        // The call's result reports an engine failure, while `isArray` holds the answer, so both
        // need testing.
        bool isArray = false;
        if (!JS::IsArrayObject(cx, object, &isArray)) return false;
        if (isArray) {
            Array* array = nullptr;
            if (!toArray(cx, value, &array)) return false;
            *out = array;
            return true;
        }
        Dictionary* dictionary = nullptr;
        if (!toDictionary(cx, value, &dictionary)) return false;
        *out = dictionary;
        return true;
    }
    // Remaining primitives are stored as text: true becomes "true" and 1.5 becomes "1.5". A symbol
    // cannot be converted and fails.
    std::string text;
    if (value.isBoolean())
        text = value.toBoolean() ? "true" : "false";
    else if (!toString(cx, value, &text))
        return false;
    *out = String::create(text);
    return true;
}

} // namespace

// Null and undefined succeed with a null dictionary, while other non-objects are refused. `out`
// stays null unless every property was converted, so a failure does not hand out a partial
// dictionary.
bool toDictionary(JSContext* cx, JS::HandleValue value, Dictionary** out) {
    *out = nullptr;
    if (value.isNullOrUndefined()) return true;
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    // Collects the object's own enumerable property keys; inherited and symbol keys are left out.
    if (!JS_Enumerate(cx, object, &ids)) return false;

    Dictionary* dictionary = Dictionary::create();
    JS::RootedValue key(cx), element(cx);
    for (std::size_t i = 0; i < ids.length(); ++i) {
        std::string name;
        // An id may be an integer instead of a string, so it goes through a value and toString:
        // the key of `{10: "x"}` becomes "10".
        if (!JS_IdToValue(cx, ids[i], &key) || !toString(cx, key, &name)) return false;
        if (!JS_GetPropertyById(cx, object, ids[i], &element)) return false;
        Ref* item = nullptr;
        if (!toContainerValue(cx, element, &item)) return false;
        // Null and undefined properties are dropped: `{a: 1, b: null}` gives a dictionary with
        // only "a".
        if (item) dictionary->setObject(item, name);
    }
    *out = dictionary;
    return true;
}

// Stricter than toDictionary: null and undefined are refused, not turned into a null array.
bool toArray(JSContext* cx, JS::HandleValue value, Array** out) {
    *out = nullptr;
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, object, &isArray) || !isArray) return false;
    uint32_t length = 0;
    // The length is read once. If a getter shortens the array during the loop, the missing
    // elements read as undefined and are skipped.
    if (!JS::GetArrayLength(cx, object, &length)) return false;
    Array* array = Array::create();
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, object, i, &element)) return false;
        Ref* item = nullptr;
        if (!toContainerValue(cx, element, &item)) return false;
        // Skipped elements close up, so indices can shift: `[1, null, 3]` gives two items, with
        // "3" at index 1.
        if (item) array->addObject(item);
    }
    *out = array;
    return true;
}

bool fromNumber(JSContext*, double number, JS::MutableHandleValue out) {
    out.setNumber(number);
    return true;
}

bool fromInt32(JSContext*, int32_t number, JS::MutableHandleValue out) {
    out.setInt32(number);
    return true;
}

// Values above the int32 range, such as 3000000000, are stored as doubles; setInt32 could not hold
// them.
bool fromUint32(JSContext*, uint32_t number, JS::MutableHandleValue out) {
    out.setNumber(number);
    return true;
}

bool fromBoolean(JSContext*, bool value, JS::MutableHandleValue out) {
    out.setBoolean(value);
    return true;
}

// A null pointer becomes script null, while an empty string stays a string.
bool fromString(JSContext* cx, const char* text, JS::MutableHandleValue out) {
    if (!text) {
        out.setNull();
        return true;
    }
    JSString* string = JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(text, std::strlen(text)));
    if (!string) return false;
    out.setString(string);
    return true;
}

// The length is passed along, so a zero byte inside the text does not end it.
bool fromString(JSContext* cx, const std::string& text, JS::MutableHandleValue out) {
    JSString* string = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size()));
    if (!string) return false;
    out.setString(string);
    return true;
}

bool fromColor3B(JSContext* cx, const Color3B& color, JS::MutableHandleValue out) {
    static const char* const names[] = {"r", "g", "b"};
    return numbersObject(cx, names, {double(color.r), double(color.g), double(color.b)}, out);
}

bool fromColor4B(JSContext* cx, const Color4B& color, JS::MutableHandleValue out) {
    static const char* const names[] = {"r", "g", "b", "a"};
    return numbersObject(cx, names, {double(color.r), double(color.g), double(color.b), double(color.a)}, out);
}

bool fromPoint(JSContext* cx, const Point& point, JS::MutableHandleValue out) {
    static const char* const names[] = {"x", "y"};
    return numbersObject(cx, names, {double(point.x), double(point.y)}, out);
}

bool fromSize(JSContext* cx, const Size& size, JS::MutableHandleValue out) {
    static const char* const names[] = {"width", "height"};
    return numbersObject(cx, names, {double(size.width), double(size.height)}, out);
}

// Flattens origin and size into the four properties that toRect reads.
bool fromRect(JSContext* cx, const Rect& rect, JS::MutableHandleValue out) {
    static const char* const names[] = {"x", "y", "width", "height"};
    return numbersObject(cx, names,
                         {double(rect.origin.x), double(rect.origin.y), double(rect.size.width),
                          double(rect.size.height)},
                         out);
}

// The result is a fresh plain object, assigned to `out` only when all keys were copied; a null
// dictionary becomes null.
bool fromDictionary(JSContext* cx, const Dictionary* dictionary, JS::MutableHandleValue out) {
    if (!dictionary) {
        out.setNull();
        return true;
    }
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return false;
    JS::RootedValue element(cx), name(cx);
    JS::RootedId id(cx);
    for (const std::string& key : dictionary->allKeys()) {
        if (!fromContainerValue(cx, dictionary->objectForKey(key), &element)) return false;
        // Defined, not set: a key such as "__proto__" becomes an own property like any other.
        if (!fromString(cx, key, &name) || !JS_ValueToId(cx, name, &id)) return false;
        if (!JS_DefinePropertyById(cx, object, id, element, JSPROP_ENUMERATE)) return false;
    }
    out.setObject(*object);
    return true;
}

// A null array becomes null, and an empty one an empty script array.
bool fromArray(JSContext* cx, const Array* array, JS::MutableHandleValue out) {
    if (!array) {
        out.setNull();
        return true;
    }
    JS::RootedObject object(cx, JS::NewArrayObject(cx, array->count()));
    if (!object) return false;
    JS::RootedValue element(cx);
    for (std::size_t i = 0; i < array->count(); ++i) {
        // Every entry keeps its index: a null one is written as null and one without a script
        // object as undefined. toArray, by contrast, drops such elements.
        if (!fromContainerValue(cx, array->objectAtIndex(i), &element)) return false;
        if (!JS_SetElement(cx, object, uint32_t(i), element)) return false;
    }
    out.setObject(*object);
    return true;
}

} // namespace engine::script
