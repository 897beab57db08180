/*
 * Builds the record of one bound class and tells whether that class descends from another.
 */
#include "engine/script/TypeRecord.h"


namespace engine::script {

TypeRecord::TypeRecord(JSContext* cx, TypeId typeId, std::string scriptName, std::string prefix,
                       const JSClass* scriptClass)
    : id(typeId), className(std::move(scriptName)), bindingPrefix(std::move(prefix)), jsClass(scriptClass), proto(cx),
      parentProto(cx) {}

bool TypeRecord::isA(TypeId other) const {
    // The walk starts at this record, so a class counts as itself; a base not yet linked ends it.
    for (const TypeRecord* r = this; r; r = r->nativeBase)
        if (r->id == other) return true;
    return false;
}

} // namespace engine::script
