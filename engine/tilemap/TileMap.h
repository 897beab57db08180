#pragma once

#include "engine/nodes/Node.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileMapInfo.h"

#include <string>

namespace engine {

class Array;
class Dictionary;
class String;
class TileLayer;
class TileLayerInfo;
class TileObjectGroup;

// A map read from a map file. Made with create, it holds one TileLayer child per layer of the
// file (in file order, z-order 0, 1, 2 ...) and draws them; made with create2, it holds no layer
// nodes and draws nothing, and keeps the map information so that its layer descriptions can be
// read (getTiles2). Either way it takes the map's size, tile size, orientation, object groups and
// properties from the file.
class TileMap : public Node {
public:
    // A map with its layer nodes; null when the file cannot be read or is not orthogonal.
    static TileMap* create(const std::string& file);
    ~TileMap() override;
    bool initWithTMXFile(const std::string& file);

    // A map read without layer nodes (create, then initWithTMXFile2); null when the file cannot
    // be read. Defined with the game host's additions.
    static TileMap* create2(const std::string& file);
    // Reads the map information of `file` and takes it, building no layer node; keeps the
    // information for getTiles2. False when the file cannot be read.
    bool initWithTMXFile2(const std::string& file);
    // The first visible layer description named exactly `name`, in the map's layer order, of the
    // information kept by initWithTMXFile2; null when there is none or none is kept.
    TileLayerInfo* getTiles2(const std::string& name) const;

    // The first layer node named `name`, or null.
    TileLayer* getLayer(const std::string& name) const;
    // Size of the map in tiles (whole numbers, held as floats).
    const Size& getMapSize() const { return m_mapSize; }
    // Size of one cell, in points.
    const Size& getTileSize() const { return m_tileSize; }
    TileOrientation getMapOrientation() const { return m_orientation; }
    // The object groups (TileObjectGroup entries); null before a map file was read.
    Array* getObjectGroups() const { return m_objectGroups; }
    // The first object group named `name`, or null.
    TileObjectGroup* getObjectGroup(const std::string& name) const;
    // The map's properties (String values by name); null before a map file was read.
    Dictionary* getProperties() const { return m_properties; }
    // The map property `name`, or null.
    const String* getProperty(const std::string& name) const;
    // The properties of the tile `gid` (flip flags ignored), or null.
    Dictionary* getPropertiesForGID(TileGid gid) const;
    // The map information kept by initWithTMXFile2; null for a map read any other way.
    TileMapInfo* getMapInfo2() const { return m_mapInfo2; }

    // An empty map: no map file read, no layers.
    TileMap() = default;

private:
    // Takes the sizes, orientation, object groups and both property sets from `info`, releasing
    // what the map held.
    void takeMapInformation(TileMapInfo* info);

    Size m_mapSize;
    Size m_tileSize;
    TileOrientation m_orientation = TileOrientation::Orthogonal;
    Array* m_objectGroups = nullptr;     // retained
    Dictionary* m_properties = nullptr;  // retained
    Dictionary* m_tileProperties = nullptr; // retained
    TileMapInfo* m_mapInfo2 = nullptr;   // retained; only initWithTMXFile2 sets it
};

} // namespace engine
