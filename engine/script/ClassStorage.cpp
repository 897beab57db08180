/*
 * Fills in script classes inside a deque that also owns their names.
 */
#include "engine/script/ClassStorage.h"

namespace engine::script {

const JSClass* ClassStorage::add(const std::string& name, uint32_t flags, const JSClassOps* ops) {
    m_classes.push_back(OwnedClass{name, JSClass{}});
    OwnedClass& owned = m_classes.back();
    // Taken from the stored copy, after push_back: a short string keeps its characters inside
    // itself, so an earlier pointer would dangle.
    owned.jsClass.name = owned.name.c_str();
    owned.jsClass.flags = flags;
    owned.jsClass.cOps = ops;
    return &owned.jsClass;
}

} // namespace engine::script
