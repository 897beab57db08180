#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"
#include "engine/tilemap/TileGid.h"

#include <string>
#include <vector>

namespace engine {

class Dictionary;
class Texture2D;
class TileLayerInfo;
class TileMapInfo;
class TileSetInfo;

// The node that draws one tile layer of an orthogonal map: a grid of cells, each showing the
// tile of its gid (0: empty) from the tile set that holds that gid. The cells start as the layer
// description gives them and can be changed one by one; the description itself stays as read.
// Each tile is a quad of the engine's quad batcher, so the tiles of one tile-set image draw in
// one call.
class TileLayer : public Node {
public:
    // A layer node for `layer`, drawn with the tile sets and cell size of `map`; null when either
    // is null or the layer's cells do not fill its size.
    static TileLayer* create(TileLayerInfo* layer, TileMapInfo* map);
    ~TileLayer() override;
    bool initWithInfo(TileLayerInfo* layer, TileMapInfo* map);

    // The layer's name as the map file gives it.
    const std::string& getLayerName() const { return m_name; }
    // Size in tiles (whole numbers, held as floats).
    const Size& getLayerSize() const { return m_layerSize; }
    // Size of one cell, in points.
    const Size& getMapTileSize() const { return m_mapTileSize; }
    // The layer's properties (String values by name); null before init.
    Dictionary* getProperties() const { return m_properties; }
    // The cells' gids, row by row from the top row.
    const std::vector<TileGid>& getTiles() const { return m_gids; }

    // The gid at column x, row y (row 0 at the top); 0 outside the layer.
    TileGid getTileGIDAt(int x, int y) const;
    // Sets the cell at column x, row y to `gid` (0 empties it; flip flags are kept). A position
    // outside the layer changes nothing and gives false.
    bool setTileGID(TileGid gid, int x, int y);
    void removeTileAt(int x, int y) { setTileGID(0, x, y); }
    // Bottom left corner of the cell at column x, row y in the layer's space, in points.
    Point getPositionAt(int x, int y) const;
    // The tile set that holds `gid` (the one with the greatest first gid not above it), or null.
    TileSetInfo* tileSetForGid(TileGid gid) const;

    void draw() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    // An empty layer: no cells, draws nothing until initWithInfo.
    TileLayer() = default;

private:
    struct TileQuad {
        V3F_C4B_T2F_Quad quad; // in the layer's space
        unsigned int texture;  // GL name of its tile set's image
        BlendFunc blend;
    };

    void loadTextures();
    void rebuildQuads();
    bool makeQuad(TileGid gid, int x, int y, TileQuad* out) const;

    std::string m_name;
    Size m_layerSize;
    Size m_mapTileSize;
    std::vector<TileGid> m_gids;
    Dictionary* m_properties = nullptr;    // retained
    std::vector<TileSetInfo*> m_tileSets;  // retained, by first gid
    std::vector<Texture2D*> m_textures;    // retained, one per tile set; null when its image failed
    bool m_texturesLoaded = false;
    std::vector<TileQuad> m_quads;         // the non-empty cells, in drawing order
    bool m_quadsDirty = true;
};

} // namespace engine
