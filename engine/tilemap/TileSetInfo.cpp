#include "engine/tilemap/TileSetInfo.h"

#include <cstdint>

namespace engine {

TileSetInfo* TileSetInfo::create() {
    auto* info = new TileSetInfo();
    info->autorelease();
    return info;
}

bool TileSetInfo::rectForGid(TileGid gid, const Size& imagePixels, Rect* rect) const {
    const TileGid id = tileIdOf(gid);
    // Worked in 64 bits: a map file may declare sizes, margins and spacings up to the int range,
    // whose sums overflow an int.
    const int64_t tileWidth = static_cast<int64_t>(m_tileSize.width);
    const int64_t tileHeight = static_cast<int64_t>(m_tileSize.height);
    if (id < m_firstGid || tileWidth <= 0 || tileHeight <= 0) return false;
    // The grid holds as many whole tiles as fit inside the margins.
    const int64_t margin = m_margin, spacing = m_spacing;
    const int64_t usableWidth = static_cast<int64_t>(imagePixels.width) - 2 * margin + spacing;
    const int64_t usableHeight = static_cast<int64_t>(imagePixels.height) - 2 * margin + spacing;
    const int64_t columns = usableWidth / (tileWidth + spacing);
    const int64_t rows = usableHeight / (tileHeight + spacing);
    if (columns <= 0 || rows <= 0) return false;
    const uint64_t index = id - m_firstGid;
    if (index >= static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows)) return false;
    const int64_t column = static_cast<int64_t>(index % static_cast<uint64_t>(columns));
    const int64_t row = static_cast<int64_t>(index / static_cast<uint64_t>(columns));
    *rect = Rect(static_cast<float>(margin + column * (tileWidth + spacing)),
                 static_cast<float>(margin + row * (tileHeight + spacing)), m_tileSize.width, m_tileSize.height);
    return true;
}

} // namespace engine
