// The tile-map classes: maps, their layer nodes and the layer descriptions of their map
// information. Scripts make maps and hand them, their layers and descriptions to the floor
// builder; layers can also be read and changed cell by cell.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/bindings/EngineClassGroups.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"

namespace engine::script {

namespace {

TileMap* createTileMap(const std::string& file) { return TileMap::create(file); }
TileLayer* getLayer(TileMap* self, const std::string& name) { return self->getLayer(name); }
// Cells are addressed by column and row (row 0 at the top).
uint32_t getTileGIDAt(TileLayer* self, int32_t x, int32_t y) { return self->getTileGIDAt(x, y); }
void setTileGID(TileLayer* self, uint32_t gid, int32_t x, int32_t y) { self->setTileGID(gid, x, y); }
void removeTileAt(TileLayer* self, int32_t x, int32_t y) { self->removeTileAt(x, y); }
uint32_t getGidAt(TileLayerInfo* self, int32_t x, int32_t y) { return self->gidAt(x, y); }

const FunctionEntry kTileMapStatics[] = {{"create", staticFunction<&createTileMap>, 1}};
const FunctionEntry kTileMapMethods[] = {
    {"getLayer", methodOf<&getLayer>, 1},
    {"getMapSize", method<&TileMap::getMapSize>, 0},
    {"getTileSize", method<&TileMap::getTileSize>, 0},
};

const FunctionEntry kTileLayerMethods[] = {
    {"getLayerName", method<&TileLayer::getLayerName>, 0},
    {"getLayerSize", method<&TileLayer::getLayerSize>, 0},
    {"getMapTileSize", method<&TileLayer::getMapTileSize>, 0},
    {"getTileGIDAt", methodOf<&getTileGIDAt>, 2},
    {"setTileGID", methodOf<&setTileGID>, 3},
    {"removeTileAt", methodOf<&removeTileAt>, 2},
};

const FunctionEntry kTileLayerInfoMethods[] = {
    {"getName", method<&TileLayerInfo::getName>, 0},
    {"getLayerSize", method<&TileLayerInfo::getLayerSize>, 0},
    {"isVisible", method<&TileLayerInfo::isVisible>, 0},
    {"getGidAt", methodOf<&getGidAt>, 2},
};

} // namespace

bool registerTileMapClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<TileMap>("TileMap")
               .parent<Node>()
               .methods(kTileMapMethods)
               .methods(kTileMapWithoutLayersMethods)
               .statics(kTileMapStatics)
               .statics(kTileMapWithoutLayersStatics)
               .define(cx, ns) &&
           ClassBinder<TileLayer>("TileLayer").parent<Node>().methods(kTileLayerMethods).define(cx, ns) &&
           ClassBinder<TileLayerInfo>("TileLayerInfo").methods(kTileLayerInfoMethods).define(cx, ns);
}

} // namespace engine::script
