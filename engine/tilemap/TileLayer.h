#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"
#include "engine/tilemap/TileGid.h"

#include <string>
#include <vector>

namespace engine {

class Dictionary;
struct Mat4;
class Texture2D;
class TileLayerInfo;
class TileMapInfo;
class TileSetInfo;

// The node that draws one tile layer of an orthogonal map: a grid of cells, each showing the
// tile of its gid (0: empty) from the tile set that holds that gid. The cells start as the layer
// description gives them and can be changed one by one; the description itself stays as read.
// The cells are drawn in the map's render order, so overlapping tiles cover each other as the
// map file says. Each frame it draws only the cells that can reach the screen (or the render
// target), found row by row from the screen's shape under the current transform and projection,
// each as a quad of the engine's quad batcher, so the tiles of one tile-set image draw in one
// call. Nothing is kept per cell but its gid, so changing a cell costs the write alone and the
// frame's cost follows the screen, not the layer's size.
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

    // An empty layer: no cells, draws nothing until initWithInfo.
    TileLayer() = default;

private:
    // What drawing one gid takes, flips applied, the same in every cell that holds it.
    struct TileLook {
        float left, bottom;   // the quad's corner from the cell's bottom left corner, in points
        float width, height;  // the quad's size, in points
        float u[4], v[4];     // texture corners for bl, br, tl, tr
        unsigned int texture; // GL name of its tile set's image
        BlendFunc blend;
        bool premultiplied;
    };
    // The screen (or render target) as the layer's plane sees it: a convex quadrilateral in the
    // layer's space, in points, with the rows (from the top) whose tiles can meet it.
    struct ScreenShape {
        double x[4], y[4]; // corners, in order around the shape
        int top, bottom;   // rows, both ends included
        bool whole;        // no shape (the horizon on screen, a transform not finite): all columns count
    };

    void loadTextures();
    // False when `gid` shows nothing (no tile set, no image, or not a tile of its set's grid).
    bool lookOf(TileGid gid, TileLook* out) const;
    // The shape of clip space in the layer under `clipFromLayer`; false when no tile can reach the
    // screen, which is so for a layer that the transform flattens to a line or a point.
    bool screenShape(const Mat4& clipFromLayer, ScreenShape* shape) const;
    // The columns of row `y` (from the top) whose tiles can meet `shape`; false when none can.
    bool columnsInRow(const ScreenShape& shape, int y, int* left, int* right) const;

    std::string m_name;
    Size m_layerSize;
    int m_width = 0, m_height = 0; // m_layerSize in whole tiles
    Size m_mapTileSize;
    // How far any tile's quad reaches past its cell's bottom left corner, over all tile sets, in
    // points: left and bottom (at most 0), right and top (at least the cell's size).
    float m_reachLeft = 0, m_reachBottom = 0, m_reachRight = 0, m_reachTop = 0;
    std::vector<TileGid> m_gids;
    bool m_rowsUpward = false;     // rows drawn from the bottom up (render order right-up, left-up)
    bool m_columnsLeftward = false; // each row drawn from the right (left-down, left-up)
    Dictionary* m_properties = nullptr;    // retained
    std::vector<TileSetInfo*> m_tileSets;  // retained, by first gid
    std::vector<Texture2D*> m_textures;    // retained, one per tile set; null when its image failed
    bool m_texturesLoaded = false;
};

} // namespace engine
