#pragma once

#include <jsapi.h>

// The game classes' script API: the global object `vl` with the player record class `GameInfo`
// (instance methods) and the game-state manager class `GameManager` (static methods).
namespace vorlap {

// The binding-registration callback: finds or makes the global's "vl" and defines both classes
// on it. Start-up adds it last, after the engine's registrations.
void register_all_vorlap(JSContext* cx, JS::HandleObject global);

// Each defines one class on `vl` with its methods and type record. False with an exception
// pending when the script engine fails.
bool js_register_vorlap_GameInfo(JSContext* cx, JS::HandleObject vl);
bool js_register_vorlap_GameManager(JSContext* cx, JS::HandleObject vl);

} // namespace vorlap
