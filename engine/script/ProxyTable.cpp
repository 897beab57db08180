/*
 * Makes and ends pairings; add() and remove() change the table entry and the script object's
 * reserved slots together, so that no slot points to a freed Proxy.
 */
#include "engine/script/ProxyTable.h"

#include "engine/script/BoundObject.h"

namespace engine::script {

Proxy* ProxyTable::add(JSContext* cx, void* native, const TypeRecord* record, JSObject* object) {
    remove(native); // a native object has one script object; an older pairing is dropped
    auto proxy = std::make_unique<Proxy>(cx, native, record, object);
    Proxy* raw = proxy.get();
    JS::SetReservedSlot(object, kSlotProxy, JS::PrivateValue(raw));
    m_proxies[native] = std::move(proxy);
    return raw;
}

bool ProxyTable::remove(const void* native) {
    auto it = m_proxies.find(native);
    if (it == m_proxies.end()) return false;
    JSObject* object = it->second->scriptObject;
    // Cleared before the erase, which frees the Proxy this slot points to and unroots the object.
    JS::SetReservedSlot(object, kSlotProxy, JS::UndefinedValue());
    JS::SetReservedSlot(object, kSlotHandler, JS::UndefinedValue());
    JS::SetReservedSlot(object, kSlotHandlerTarget, JS::UndefinedValue());
    m_proxies.erase(it);
    return true;
}

std::unordered_map<const void*, std::unique_ptr<Proxy>> ProxyTable::takeAll() {
    std::unordered_map<const void*, std::unique_ptr<Proxy>> all;
    // The slots stay set and remove() now finds nothing; the caller owns the pairings.
    all.swap(m_proxies);
    return all;
}

} // namespace engine::script
