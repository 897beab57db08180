/*
 * Creates and frees a layer description with its property dictionary, and looks up single cells in
 * its row-by-row gid list.
 */
#include "engine/tilemap/TileLayerInfo.h"

#include "engine/base/Dictionary.h"

namespace engine {

TileLayerInfo* TileLayerInfo::create() {
    auto* info = new TileLayerInfo();
    info->autorelease();
    return info;
}

TileLayerInfo::TileLayerInfo() : m_properties(new Dictionary()) {}

TileLayerInfo::~TileLayerInfo() { m_properties->release(); }

TileGid TileLayerInfo::gidAt(int x, int y) const {
    const int width = static_cast<int>(m_layerSize.width);
    const int height = static_cast<int>(m_layerSize.height);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // In a layer 10 wide, column 3 of row 2 is entry 23. A list shorter than the size reads as
    // empty cells.
    const std::size_t index = static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
    return index < m_gids.size() ? m_gids[index] : 0;
}

} // namespace engine
