#pragma once

#include "engine/script/TypeId.h"
#include "engine/script/TypeRecord.h"

#include <memory>
#include <unordered_map>

namespace engine::script {

// The binding layer's type table: one record per bound class, keyed by type id.
class TypeRegistry {
public:
    // The record under `id`, or null.
    TypeRecord* find(TypeId id) const;
    // Adds `record` unless one with its id exists; returns the record kept under the id.
    TypeRecord* add(std::unique_ptr<TypeRecord> record);
    // The record for a native object: its dynamic class when bound, else the nearest bound class
    // it derives from; null when none fits. Answers are cached per dynamic class.
    const TypeRecord* recordForObject(Ref* object) const;
    // Forgets every record (their prototypes are unrooted).
    void clear();
    std::size_t size() const { return m_records.size(); }
    // Calls `visit` with each record, in no particular order.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const auto& entry : m_records) visit(*entry.second);
    }

private:
    std::unordered_map<TypeId, std::unique_ptr<TypeRecord>> m_records;
    // Dynamic class id -> chosen record (null: nothing fits); cleared whenever a record is added.
    mutable std::unordered_map<TypeId, const TypeRecord*> m_dynamicCache;
};

} // namespace engine::script
