/*
 * Builds autoreleased groups that own a property dictionary and an object array, and finds objects
 * by scanning that array in order.
 */
#include "engine/tilemap/TileObjectGroup.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace engine {

TileObjectGroup* TileObjectGroup::create() {
    auto* group = new TileObjectGroup();
    group->autorelease();
    return group;
}

// Each `new` is the reference that the destructor releases, so neither gets autoreleased or
// retained here.
TileObjectGroup::TileObjectGroup() : m_properties(new Dictionary()), m_objects(new Array()) {}

TileObjectGroup::~TileObjectGroup() {
    m_properties->release();
    m_objects->release();
}

Dictionary* TileObjectGroup::objectNamed(const std::string& name) const {
    for (Ref* item : *m_objects) {
        auto* object = static_cast<Dictionary*>(item);
        const String* value = object->valueForKey("name");
        if (value && value->getString() == name) return object;
    }
    return nullptr;
}

} // namespace engine
