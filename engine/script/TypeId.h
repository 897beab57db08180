#pragma once

#include <cstddef>
#include <string_view>
#include <typeinfo>

namespace engine::script {

// Identifies a native class in the binding layer's type table: the hash of its type name, so the
// same class gives the same id in every library of the process.
using TypeId = std::size_t;

// The type id of a type name as typeid reports it.
inline TypeId typeIdOfName(const char* typeName) { return std::hash<std::string_view>()(typeName); }

// The type id of T, computed once.
template <class T>
TypeId typeIdOf() {
    static const TypeId id = typeIdOfName(typeid(T).name());
    return id;
}

} // namespace engine::script
