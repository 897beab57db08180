#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileGid.h"

#include <string>
#include <vector>

namespace engine {

class Array;
class Dictionary;
class TileLayerInfo;
class TileObjectGroup;
class TileSetInfo;

// How a map's cells are laid out on screen, as the map file names it.
enum class TileOrientation {
    Orthogonal, // "orthogonal": a plain grid; the only layout layer nodes draw
    Isometric,  // "isometric"
    Staggered,  // "staggered"
    Hexagonal,  // "hexagonal"
};

// The order in which a layer's cells are drawn, so overlapping tiles (larger than the grid, or moved
// by a tile offset) cover each other as the map file says: rows from the top down or from the
// bottom up, each row from the left or from the right.
enum class TileRenderOrder {
    RightDown, // "right-down", also when the file names none
    RightUp,   // "right-up"
    LeftDown,  // "left-down"
    LeftUp,    // "left-up"
};

// Everything the map-file parser read from one map file: the map's size and tile size, its tile
// sets, its layer descriptions and object groups in file order, and its properties. Shared data:
// maps and layer nodes take what they need from it and leave it as read.
class TileMapInfo : public Ref {
public:
    static TileMapInfo* create();
    ~TileMapInfo() override;

    // The map file's path as given to the parser.
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(const std::string& file) { m_fileName = file; }
    TileOrientation getOrientation() const { return m_orientation; }
    void setOrientation(TileOrientation orientation) { m_orientation = orientation; }
    TileRenderOrder getRenderOrder() const { return m_renderOrder; }
    void setRenderOrder(TileRenderOrder order) { m_renderOrder = order; }
    // Size of the map in tiles (whole numbers, held as floats).
    const Size& getMapSize() const { return m_mapSize; }
    void setMapSize(const Size& size) { m_mapSize = size; }
    // Size of a map cell, in pixels.
    const Size& getTileSize() const { return m_tileSize; }
    void setTileSize(const Size& size) { m_tileSize = size; }

    // Layer descriptions in file order (retained).
    const std::vector<TileLayerInfo*>& getLayers() const { return m_layers; }
    void addLayer(TileLayerInfo* layer);
    // Tile sets in file order (retained).
    const std::vector<TileSetInfo*>& getTileSets() const { return m_tileSets; }
    void addTileSet(TileSetInfo* tileSet);
    // Object groups in file order (TileObjectGroup entries); never null.
    Array* getObjectGroups() const { return m_objectGroups; }
    // The map's properties (String values by name); never null.
    Dictionary* getProperties() const { return m_properties; }
    // Properties of single tiles: a Dictionary of String values under the tile's gid written in
    // decimal ("17"); never null.
    Dictionary* getTileProperties() const { return m_tileProperties; }

private:
    TileMapInfo();

    std::string m_fileName;
    TileOrientation m_orientation = TileOrientation::Orthogonal;
    TileRenderOrder m_renderOrder = TileRenderOrder::RightDown;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<TileLayerInfo*> m_layers;
    std::vector<TileSetInfo*> m_tileSets;
    Array* m_objectGroups;       // retained
    Dictionary* m_properties;    // retained
    Dictionary* m_tileProperties; // retained
};

} // namespace engine
