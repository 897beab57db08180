#pragma once

#include "engine/base/Ref.h"
#include "engine/script/Proxy.h"
#include "engine/script/TypeId.h"
#include "engine/script/TypeRecord.h"

#include <js/Class.h>
#include <js/Object.h>
#include <js/Value.h>

#include <type_traits>

namespace engine::script {

// Reserved slots of every bound script object.
enum BoundSlot : unsigned {
    kSlotProxy = 0,         // PrivateValue(Proxy*); undefined for a prototype or a dead native
    kSlotHandler = 1,       // a script handler function the native side calls (tap, call-function)
    kSlotHandlerTarget = 2, // the `this` of that handler; undefined for none
    kSlotCount = 3,
};

// Shared by every bound class: it is how an object is recognised as one of ours. It has no hooks;
// in particular no finalizer, as the end of a script object never touches its native object.
extern const JSClassOps kBoundClassOps;

// True when `object` is of a bound script class (a live, dead or prototype object).
inline bool isBoundObject(JSObject* object) {
    return object && JS::GetClass(object)->cOps == &kBoundClassOps;
}

// The proxy of a bound script object, or null (not bound, a prototype, or the native is gone).
inline Proxy* proxyOf(JSObject* object) {
    if (!isBoundObject(object)) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<Proxy>(object, kSlotProxy);
}

// The key under which the proxy table holds a native object.
template <class T>
void* proxyKey(T* native) {
    if constexpr (std::is_base_of_v<Ref, T>)
        return static_cast<Ref*>(native);
    else
        return native;
}

// The native T behind a bound script object: null when the object is not bound, its native is
// gone, or the native is not a T. This is the one place that reads the native slot.
template <class T>
T* nativeOf(JSObject* object) {
    Proxy* proxy = proxyOf(object);
    if (!proxy) return nullptr;
    if constexpr (std::is_base_of_v<Ref, T>) {
        if (!proxy->type->isRef) return nullptr;
        Ref* ref = static_cast<Ref*>(proxy->native);
        // The record chain mirrors native bases, so a match there makes the downcast sound; a
        // class bound without its bases declared still gets the checked cast.
        if (proxy->type->isA(typeIdOf<T>())) return static_cast<T*>(ref);
        return dynamic_cast<T*>(ref);
    } else {
        return proxy->type->isA(typeIdOf<T>()) ? static_cast<T*>(proxy->native) : nullptr;
    }
}

// The native T behind a value: null for a non-object or as nativeOf.
template <class T>
T* nativeOf(JS::HandleValue value) {
    return value.isObject() ? nativeOf<T>(&value.toObject()) : nullptr;
}

} // namespace engine::script
