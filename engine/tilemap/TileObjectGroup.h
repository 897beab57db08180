#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Array;
class Dictionary;

// One object group of a map file: named objects (spawn points, areas) with their properties.
// Each object is a Dictionary of String values: the object element's attributes as the file gives
// them ("name", "type", "x", "y", "width", "height", "gid" ... in pixels, origin at the map's top
// left, y pointing down) and then its own properties.
class TileObjectGroup : public Ref {
public:
    static TileObjectGroup* create();
    ~TileObjectGroup() override;

    // The group's name as the file gives it.
    const std::string& getGroupName() const { return m_name; }
    void setGroupName(const std::string& name) { m_name = name; }
    // Offset of the group from the map's origin, in pixels, y pointing down as in the file.
    const Point& getOffset() const { return m_offset; }
    void setOffset(const Point& offset) { m_offset = offset; }
    // The group's properties (String values by name); never null.
    Dictionary* getProperties() const { return m_properties; }
    // The objects in file order (Dictionary entries); never null.
    Array* getObjects() const { return m_objects; }
    // The first object whose "name" is `name`, or null.
    Dictionary* objectNamed(const std::string& name) const;

private:
    TileObjectGroup();

    std::string m_name;
    Point m_offset;
    Dictionary* m_properties; // retained
    Array* m_objects;         // retained
};

} // namespace engine
