/*
 * Keeps the records of bound classes and picks the one that fits a native object. add() recomputes
 * base links and depths over the whole table; recordForObject() ranks candidates by those depths
 * and caches its choice.
 */
#include "engine/script/TypeRegistry.h"

#include "engine/base/Ref.h"

namespace engine::script {

TypeRecord* TypeRegistry::find(TypeId id) const {
    auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second.get();
}

TypeRecord* TypeRegistry::add(std::unique_ptr<TypeRecord> record) {
    TypeId id = record->id;
    auto [it, inserted] = m_records.emplace(id, std::move(record));
    if (!inserted) return it->second.get();
    m_dynamicCache.clear();
    // A base may be registered after the classes that derive from it: relink everything.
    for (auto& entry : m_records) {
        TypeRecord& r = *entry.second;
        r.nativeBase = r.nativeBaseId ? find(r.nativeBaseId) : nullptr;
    }
    for (auto& entry : m_records) {
        TypeRecord& r = *entry.second;
        r.depth = 0;
        // Counts the bases above the record: with C deriving from B and B from A, C gets 2. The
        // size bound ends the loop should the links form a cycle.
        for (const TypeRecord* b = r.nativeBase; b && r.depth <= int(m_records.size()); b = b->nativeBase) ++r.depth;
    }
    return it->second.get();
}

const TypeRecord* TypeRegistry::recordForObject(Ref* object) const {
    if (!object) return nullptr;
    TypeId dynamicId = typeIdOfName(typeid(*object).name());
    auto cached = m_dynamicCache.find(dynamicId);
    if (cached != m_dynamicCache.end()) return cached->second;

    const TypeRecord* best = find(dynamicId);
    if (!best || !best->isRef) {
        best = nullptr;
        for (const auto& entry : m_records) {
            const TypeRecord* candidate = entry.second.get();
            if (!candidate->isInstance || !candidate->isInstance(object)) continue;
            // When A (depth 0) and B (depth 1) both match, B wins whatever order the map yields
            // them in.
            if (!best || candidate->depth > best->depth) best = candidate;
        }
    }
    // Null is cached too, so a class that nothing fits is scanned for once until the next add().
    m_dynamicCache.emplace(dynamicId, best);
    return best;
}

void TypeRegistry::clear() {
    m_dynamicCache.clear();
    m_records.clear();
}

} // namespace engine::script
