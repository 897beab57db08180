/*
 * Owns the parsed contents of a map: each added layer and tile set is retained once and released
 * once on destruction.
 */
#include "engine/tilemap/TileMapInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileSetInfo.h"

namespace engine {

TileMapInfo* TileMapInfo::create() {
    auto* info = new TileMapInfo();
    info->autorelease();
    return info;
}

// The containers exist from construction on, so their getters need no null check and the
// destructor can release them unconditionally.
TileMapInfo::TileMapInfo()
    : m_objectGroups(new Array()), m_properties(new Dictionary()), m_tileProperties(new Dictionary()) {}

TileMapInfo::~TileMapInfo() {
    for (TileLayerInfo* layer : m_layers) layer->release();
    for (TileSetInfo* tileSet : m_tileSets) tileSet->release();
    m_objectGroups->release();
    m_properties->release();
    m_tileProperties->release();
}

// Null is ignored, which lets the destructor release every entry without a test.
void TileMapInfo::addLayer(TileLayerInfo* layer) {
    if (!layer) return;
    layer->retain();
    m_layers.push_back(layer);
}

void TileMapInfo::addTileSet(TileSetInfo* tileSet) {
    if (!tileSet) return;
    tileSet->retain();
    m_tileSets.push_back(tileSet);
}

} // namespace engine
