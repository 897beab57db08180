/*
 * Builds a drawable map node from a parsed map file and answers lookups by name and gid. Loading
 * copies the sizes, retains the shared object groups and properties, then adds one layer child per
 * description. The lookups read those children and retained containers, so they find nothing until
 * a file has been loaded.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/ContentScale.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileObjectGroup.h"
#include "engine/tilemap/TmxParser.h"

namespace engine {

TileMap* TileMap::create(const std::string& file) {
    auto* map = new TileMap();
    if (!map->initWithTMXFile(file)) {
        // Deleted directly, as the map has not yet been handed to the autorelease pool.
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

TileMap::~TileMap() {
    safeRelease(m_objectGroups);
    safeRelease(m_properties);
    safeRelease(m_tileProperties);
    safeRelease(m_mapInfo2);
}

bool TileMap::initWithTMXFile(const std::string& file) {
    if (!Node::init()) return false;
    // The size stays zero unless every layer could be built; the real size is set last.
    setContentSize(Size());
    TileMapInfo* info = TmxParser::parseFile(file);
    if (!info) return false;
    if (info->getOrientation() != TileOrientation::Orthogonal) {
        log("tile map %s: only orthogonal maps can be drawn", file.c_str());
        return false;
    }
    takeMapInformation(info);
    int z = 0;
    for (TileLayerInfo* layerInfo : info->getLayers()) {
        TileLayer* layer = TileLayer::create(layerInfo, info);
        if (!layer) return false;
        addChild(layer, z++);
    }
    setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
    return true;
}

void TileMap::takeMapInformation(TileMapInfo* info) {
    // File sizes are in pixels, node sizes in points: a 32-pixel tile at scale 2 becomes 16
    // points, and a map 20 tiles wide is then 320 points wide.
    const float scale = getContentScaleFactor();
    m_mapSize = info->getMapSize();
    m_tileSize = Size(info->getTileSize().width / scale, info->getTileSize().height / scale);
    m_orientation = info->getOrientation();
    assignRetained(m_objectGroups, info->getObjectGroups());
    assignRetained(m_properties, info->getProperties());
    assignRetained(m_tileProperties, info->getTileProperties());
}

TileLayer* TileMap::getLayer(const std::string& name) const {
    for (Node* child : m_children) {
        // Children of other node types can be added to the map too; the cast skips them.
        auto* layer = dynamic_cast<TileLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TileObjectGroup* TileMap::getObjectGroup(const std::string& name) const {
    if (!m_objectGroups) return nullptr;
    for (Ref* item : *m_objectGroups) {
        // The cast is unchecked, so the array must hold nothing but object groups.
        auto* group = static_cast<TileObjectGroup*>(item);
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

const String* TileMap::getProperty(const std::string& name) const {
    return m_properties ? m_properties->valueForKey(name) : nullptr;
}

Dictionary* TileMap::getPropertiesForGID(TileGid gid) const {
    if (!m_tileProperties) return nullptr;
    // The key is the gid without its flip flags in decimal, so a flipped tile 17 still finds the
    // entry "17".
    return dynamic_cast<Dictionary*>(m_tileProperties->objectForKey(std::to_string(tileIdOf(gid))));
}

} // namespace engine
