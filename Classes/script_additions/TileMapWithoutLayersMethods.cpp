// The tile map's script methods for maps read without their layer nodes: the static create2 and
// getTiles2, which hands out a layer description for the floor builder's gid_at.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/script/BindingThunks.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"

namespace engine::script {

namespace {

TileMap* createWithoutLayers(const std::string& file) { return TileMap::create2(file); }

// Both give a wrong count with its numbers: "wrong number of arguments: 2, was expecting 1".
const FunctionEntry kStatics[] = {{"create2", staticFunctionCounted<&createWithoutLayers>, 1}};
const FunctionEntry kMethods[] = {{"getTiles2", method<&TileMap::getTiles2>, 1}};

} // namespace

const FunctionTable kTileMapWithoutLayersStatics = kStatics;
const FunctionTable kTileMapWithoutLayersMethods = kMethods;

} // namespace engine::script
