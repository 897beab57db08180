#include "engine/tilemap/TileSetInfo.h"

namespace engine {

TileSetInfo* TileSetInfo::create() {
    auto* info = new TileSetInfo();
    info->autorelease();
    return info;
}

bool TileSetInfo::rectForGid(TileGid gid, const Size& imagePixels, Rect* rect) const {
    const TileGid id = tileIdOf(gid);
    const int tileWidth = static_cast<int>(m_tileSize.width);
    const int tileHeight = static_cast<int>(m_tileSize.height);
    if (id < m_firstGid || tileWidth <= 0 || tileHeight <= 0) return false;
    // The grid holds as many whole tiles as fit inside the margins.
    const int usableWidth = static_cast<int>(imagePixels.width) - 2 * m_margin + m_spacing;
    const int usableHeight = static_cast<int>(imagePixels.height) - 2 * m_margin + m_spacing;
    const int columns = usableWidth / (tileWidth + m_spacing);
    const int rows = usableHeight / (tileHeight + m_spacing);
    if (columns <= 0 || rows <= 0) return false;
    const uint64_t index = id - m_firstGid;
    if (index >= static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows)) return false;
    const int column = static_cast<int>(index % static_cast<uint64_t>(columns));
    const int row = static_cast<int>(index / static_cast<uint64_t>(columns));
    *rect = Rect(static_cast<float>(m_margin + column * (tileWidth + m_spacing)),
                 static_cast<float>(m_margin + row * (tileHeight + m_spacing)), m_tileSize.width, m_tileSize.height);
    return true;
}

} // namespace engine
