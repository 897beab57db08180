// Tile maps read without their layer nodes: the floor builder reads layer descriptions (the
// cells as the map file holds them) from such maps, and draws nothing of them.

#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TmxParser.h"

namespace engine {

TileMap* TileMap::create2(const std::string& file) {
    auto* map = new TileMap();
    if (!map->initWithTMXFile2(file)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool TileMap::initWithTMXFile2(const std::string& file) {
    if (!Node::init()) return false;
    setContentSize(Size());
    TileMapInfo* info = TmxParser::parseFile(file);
    if (!info) return false;
    takeMapInformation(info);
    assignRetained(m_mapInfo2, info);
    return true;
}

TileLayerInfo* TileMap::getTiles2(const std::string& name) const {
    if (!m_mapInfo2) return nullptr;
    for (TileLayerInfo* layer : m_mapInfo2->getLayers())
        if (layer->isVisible() && layer->getName() == name) return layer;
    return nullptr;
}

} // namespace engine
