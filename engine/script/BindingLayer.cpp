#include "engine/script/BindingLayer.h"

#include "engine/script/ScriptHost.h"

namespace engine::script {

BindingLayer* BindingLayer::current() {
    ScriptHost* host = ScriptHost::existingInstance();
    return host ? host->bindings() : nullptr;
}

JSObject* BindingLayer::scriptObjectFor(void* key, Ref* ref, const TypeRecord* declared) {
    if (!key) return nullptr;
    if (Proxy* proxy = m_proxies.find(key)) return proxy->scriptObject;

    const TypeRecord* record = ref ? m_types.recordForObject(ref) : nullptr;
    if (!record) record = declared;
    if (!record) return nullptr;

    JS::RootedObject proto(m_cx, record->proto);
    JS::RootedObject object(m_cx, JS_NewObjectWithGivenProto(m_cx, record->jsClass, proto));
    if (!object) return nullptr;
    bind(key, record, object);
    return object;
}

Proxy* BindingLayer::bind(void* key, const TypeRecord* record, JSObject* object) {
    Proxy* proxy = m_proxies.add(m_cx, key, record, object);
    for (const TypeRecord* r = record; r; r = r->nativeBase) {
        if (r->onBind) {
            r->onBind(key);
            break;
        }
    }
    return proxy;
}

void BindingLayer::clear() {
    auto all = m_proxies.takeAll();
    for (auto& entry : all) {
        Proxy& proxy = *entry.second;
        JS::SetReservedSlot(proxy.scriptObject, kSlotProxy, JS::UndefinedValue());
        JS::SetReservedSlot(proxy.scriptObject, kSlotHandler, JS::UndefinedValue());
        JS::SetReservedSlot(proxy.scriptObject, kSlotHandlerTarget, JS::UndefinedValue());
    }
    // Given back after the table is empty: a release may destroy objects whose proxies are here.
    for (auto& entry : all) {
        Proxy& proxy = *entry.second;
        if (!proxy.type->isRef) {
            if (proxy.deleteWithHost) proxy.deleteWithHost(proxy.native);
            continue;
        }
        Ref* ref = static_cast<Ref*>(proxy.native);
        unsigned retains = proxy.scriptRetains;
        proxy.scriptRetains = 0;
        // Each release may destroy the object; the count was taken first.
        for (unsigned i = 0; i < retains; ++i) ref->release();
    }
    all.clear();
    m_types.clear();
    m_sites.clear();
}

const BindingSite* BindingLayer::addSite(std::string bindingName, JSNative native) {
    m_sites.push_back(BindingSite{std::move(bindingName), native});
    return &m_sites.back();
}

} // namespace engine::script
