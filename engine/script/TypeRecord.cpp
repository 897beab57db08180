#include "engine/script/TypeRecord.h"

#include "engine/script/BoundObject.h"

namespace engine::script {

TypeRecord::TypeRecord(JSContext* cx, TypeId typeId, std::string scriptName, std::string prefix)
    : id(typeId), className(std::move(scriptName)), bindingPrefix(std::move(prefix)),
      jsClass{className.c_str(), JSCLASS_HAS_RESERVED_SLOTS(kSlotCount), &kBoundClassOps}, proto(cx),
      parentProto(cx) {}

bool TypeRecord::isA(TypeId other) const {
    for (const TypeRecord* r = this; r; r = r->nativeBase)
        if (r->id == other) return true;
    return false;
}

} // namespace engine::script
