#pragma once

#include "engine/script/Proxy.h"

#include <memory>
#include <unordered_map>

namespace engine::script {

// The binding layer's table from native objects to their proxies. Script objects lead back to
// their proxy through their native slot, never through a table keyed by object address: the
// garbage collector moves objects.
class ProxyTable {
public:
    // The proxy of a native object, or null.
    Proxy* find(const void* native) const {
        auto it = m_proxies.find(native);
        return it == m_proxies.end() ? nullptr : it->second.get();
    }
    // Pairs `native` with `object` (which must be a bound object without a native) and roots it.
    Proxy* add(JSContext* cx, void* native, const TypeRecord* record, JSObject* object);
    // Drops the proxy of `native`, clearing its script object's native and handler slots.
    // Returns false when there was none.
    bool remove(const void* native);
    // Takes every proxy out of the table at once, for a teardown that must not meet the table
    // half-emptied (releasing script-held references can destroy further objects).
    std::unordered_map<const void*, std::unique_ptr<Proxy>> takeAll();
    std::size_t size() const { return m_proxies.size(); }

private:
    std::unordered_map<const void*, std::unique_ptr<Proxy>> m_proxies;
};

} // namespace engine::script
