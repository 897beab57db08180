#pragma once

#include "engine/script/BoundObject.h"
#include "engine/script/ClassStorage.h"
#include "engine/script/FunctionEntry.h"
#include "engine/script/ProxyTable.h"
#include "engine/script/TypeRegistry.h"

#include <jsapi.h>

#include <deque>
#include <string>

namespace engine::script {

// The binding layer of the running script host: the type table and the proxy table, and the
// pairing of native objects with script objects on top of them.
class BindingLayer {
public:
    // `classes` keeps the script classes and must outlive the context (see ClassStorage).
    BindingLayer(JSContext* cx, ClassStorage& classes) : m_cx(cx), m_classes(classes) {}
    BindingLayer(const BindingLayer&) = delete;
    BindingLayer& operator=(const BindingLayer&) = delete;

    // The binding layer of the started script host, or null when no host runs.
    static BindingLayer* current();

    JSContext* context() const { return m_cx; }
    TypeRegistry& types() { return m_types; }
    ClassStorage& classes() { return m_classes; }
    ProxyTable& proxies() { return m_proxies; }

    // The script object paired with a native object, made on first use with the record of its
    // dynamic class (Ref classes), else `declared`. Null when `key` is null or no record fits;
    // nothing is reported then.
    JSObject* scriptObjectFor(void* key, Ref* ref, const TypeRecord* declared);
    // Pairs a new script object `object` of a bound class with `key` (a constructor's work).
    Proxy* bind(void* key, const TypeRecord* record, JSObject* object);
    // Drops the pairing of a native object (it is going away); false when it had none.
    bool forget(const void* key) { return m_proxies.remove(key); }
    // Drops every pairing and record; references the scripts still hold are given back, and
    // native objects owned by their pairing (Proxy::deleteWithHost) are deleted.
    void clear();
    // Keeps the binding name of a defined function for its error lines, and the native it runs;
    // lives until clear().
    const BindingSite* addSite(std::string bindingName, JSNative native);

private:
    JSContext* m_cx;
    ClassStorage& m_classes;
    TypeRegistry m_types;
    ProxyTable m_proxies;
    std::deque<BindingSite> m_sites; // a deque: growing it never moves the sites handed out
};

// The script object for a native object of static type T (see BindingLayer::scriptObjectFor);
// null when there is no running host, the pointer is null or no bound class fits.
template <class T>
JSObject* scriptObjectFor(T* native) {
    BindingLayer* layer = BindingLayer::current();
    if (!layer || !native) return nullptr;
    // An object paired already needs no class record: the common case, looked up first.
    if (Proxy* proxy = layer->proxies().find(proxyKey(native))) return proxy->scriptObject;
    const TypeRecord* declared = layer->types().find(typeIdOf<T>());
    if constexpr (std::is_base_of_v<Ref, T>)
        return layer->scriptObjectFor(proxyKey(native), static_cast<Ref*>(native), declared);
    else
        return layer->scriptObjectFor(proxyKey(native), nullptr, declared);
}

} // namespace engine::script
