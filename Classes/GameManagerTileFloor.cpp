// The tile-floor builder: redraws floor columns of a tile map from a text of height digits.

#include "Classes/GameManager.h"
#include "Classes/TileFloor.h"

#include "engine/base/Log.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <cstdint>

namespace vorlap {

void GameManager::resetTileMap(engine::TileMap* map, int first, int count, const std::string& heights) {
    if (!map || count <= 0) return;
    engine::TileLayer* floor = map->getLayer(TILELAYER_FLOOR);
    engine::TileLayer* floorTop = map->getLayer(TILELAYER_FLOOR2);
    engine::TileLayer* second = map->getLayer(TILELAYER_SECOND);
    if (!floor || !floorTop || !second)
        engine::log("resetTileMap: the map lacks the layer%s%s%s; its tiles are skipped", floor ? "" : " \"floor\"",
                    floorTop ? "" : " \"floor2\"", second ? "" : " \"second\"");

    const float mapHeight = map->getMapSize().height;
    const int rows = static_cast<int>(mapHeight);
    const int bottom = static_cast<int>(mapHeight - 1.0f);
    // The columns that lie inside the map and have a height digit; no others are touched.
    const int64_t mapWidth = static_cast<int64_t>(map->getMapSize().width);
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min({static_cast<int64_t>(first) + count, mapWidth, static_cast<int64_t>(heights.size())});
    const int style = m_cur_tile_type;

    for (int64_t column = begin; column < end; ++column) {
        const int c = static_cast<int>(column);
        // The index is the column number itself, not its offset from `first`.
        const int height = static_cast<unsigned char>(heights[static_cast<std::size_t>(column)]) - '0';
        for (int r = 0; r < rows; ++r) {
            const int depth = bottom - r;
            setFloorTile(floorTop, TGID_NONE, c, r);
            setFloorTile(second, TGID_NONE, c, r);
            if (depth >= height)
                setFloorTile(floor, TGID_NONE, c, r);
            else if (depth < height - 1)
                setFloorTile(floor, static_cast<int>(floorBodyTile(style, depth)), c, r);
            else // the floor's top row keeps its body tile and gets the top tile
                setFloorTile(floorTop, static_cast<int>(floorTopTile(style)), c, r);
        }
    }
}

void GameManager::setFloorTile(engine::TileLayer* layer, int gid, int x, int y) {
    if (layer) layer->setTileGID(static_cast<engine::TileGid>(gid), x, y);
}

unsigned int GameManager::gid_at(engine::TileLayerInfo* info, int x, int y) { return info ? info->gidAt(x, y) : 0; }

int GameManager::get_cur_tile_type() { return m_cur_tile_type; }

} // namespace vorlap
