#pragma once

#include "engine/script/TypeId.h"

#include <js/CallArgs.h>
#include <js/Class.h>
#include <js/RootingAPI.h>

#include <string>

namespace engine {
class Ref;
}

namespace engine::script {

// What the binding layer keeps for one bound native class: its script class, its prototype and
// its parent prototype, plus what lets a native object find the nearest bound class it belongs to.
struct TypeRecord {
    TypeRecord(JSContext* cx, TypeId typeId, std::string scriptName, std::string prefix, const JSClass* scriptClass);
    TypeRecord(const TypeRecord&) = delete;
    TypeRecord& operator=(const TypeRecord&) = delete;

    TypeId id;
    // The class name scripts see, e.g. "Sprite".
    std::string className;
    // Names the binding unit in error lines: js_<prefix>_<class>_<method>.
    std::string bindingPrefix;
    // The script class of the class's objects (owned by the host's ClassStorage, which outlives
    // every object of it).
    const JSClass* jsClass;
    JS::PersistentRootedObject proto;
    // The prototype the class's prototype is chained to; null for a class without a parent.
    JS::PersistentRootedObject parentProto;
    // The type id of the native base class that is bound too (not necessarily the script parent);
    // 0 for none. The registry links it to that class's record once both are registered.
    TypeId nativeBaseId = 0;
    // The record of that native base class; null while it is not registered.
    const TypeRecord* nativeBase = nullptr;
    // Number of registered native bases above this class: the most derived match has the largest.
    int depth = 0;
    // True for classes deriving from engine::Ref: their proxies are keyed by the Ref address.
    bool isRef = false;
    // For Ref classes: whether an object is of this class (a dynamic_cast).
    bool (*isInstance)(Ref* object) = nullptr;
    // The script constructor's native; null for a class that has none (its constructor refuses).
    JSNative constructor = nullptr;
    // Runs when a native object of this class (or a derived one) gets its script object.
    void (*onBind)(void* native) = nullptr;

    // True when this class is `other` or derives from it through bound native bases.
    bool isA(TypeId other) const;
};

} // namespace engine::script
