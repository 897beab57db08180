#pragma once

#include <js/RootingAPI.h>

namespace engine::script {

struct TypeRecord;

// Pairs one native object with its script object. The script object stays rooted while the
// native object lives; when the native object dies the proxy goes and the script object's native
// slot is cleared, so a stale script object reads as "Invalid Native Object".
struct Proxy {
    Proxy(JSContext* cx, void* nativeObject, const TypeRecord* record, JSObject* object)
        : native(nativeObject), type(record), scriptObject(cx, object) {}
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    // The native object; for Ref classes the address of its engine::Ref base.
    void* native;
    // The record the script object was made with (the nearest bound class of the native object).
    const TypeRecord* type;
    JS::PersistentRootedObject scriptObject;
    // References the scripts took with retain() and have not given back with release().
    unsigned scriptRetains = 0;
    // For a native object that is not reference-counted and that a script constructor made for
    // the scripts alone: deletes it when the pairing ends with the script host (null: the native
    // side owns it).
    void (*deleteWithHost)(void* native) = nullptr;
};

} // namespace engine::script
