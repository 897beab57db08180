#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileGid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Dictionary;

// The description of one tile layer of a map file, as the parser read it: its name, size, cells
// and flags. Layer nodes copy the cells; the description itself stays as read.
class TileLayerInfo : public Ref {
public:
    static TileLayerInfo* create();
    ~TileLayerInfo() override;

    // The layer's name as the file gives it.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // Size in tiles (whole numbers, held as floats).
    const Size& getLayerSize() const { return m_layerSize; }
    void setLayerSize(const Size& size) { m_layerSize = size; }
    // The cells' gids, flip flags included, row by row from the top row; width × height entries.
    const std::vector<TileGid>& getGids() const { return m_gids; }
    std::vector<TileGid>& gids() { return m_gids; }
    // Whether the layer is shown.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Opacity, 0 (clear) to 255 (opaque).
    uint8_t getOpacity() const { return m_opacity; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    // Offset of the layer from the map's origin, in pixels, y pointing down as in the file.
    const Point& getOffset() const { return m_offset; }
    void setOffset(const Point& offset) { m_offset = offset; }
    // The layer's properties (String values by name); never null.
    Dictionary* getProperties() const { return m_properties; }

    // The gid at column x, row y (row 0 at the top); 0 outside the layer.
    TileGid gidAt(int x, int y) const;

private:
    TileLayerInfo();

    std::string m_name;
    Size m_layerSize;
    std::vector<TileGid> m_gids;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Point m_offset;
    Dictionary* m_properties; // retained
};

} // namespace engine
