#pragma once

#include "engine/script/FunctionEntry.h"

#include <jsapi.h>

// The game host's additions to the engine's script classes.
namespace engine::script {

// The sequence class's static create2(array): a sequence of the array's actions in order.
bool registerSequenceCreate2(JSContext* cx, JS::HandleObject ns);
// The file utilities' getByteArrayFromFile, which always fails without an error text.
bool registerGetByteArrayFromFile(JSContext* cx, JS::HandleObject ns);

// The director's initKeyboardState, setKeyboardState and getKeyboardState: they keep nothing.
extern const FunctionTable kDirectorKeyboardStateMethods;
// The layer's keyEnterClicked, keyLeftClicked, keyUpClicked, keyRightClicked and keyDownClicked.
extern const FunctionTable kLayerKeyMethods;
// The tile map's static create2(path) and its method getTiles2(layerName).
extern const FunctionTable kTileMapWithoutLayersStatics;
extern const FunctionTable kTileMapWithoutLayersMethods;

} // namespace engine::script
