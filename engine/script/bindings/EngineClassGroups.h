#pragma once

#include <jsapi.h>

// The groups of engine classes that register_engine_classes defines, in this order (a parent
// class comes before its children). Each returns false with an exception pending on failure.
namespace engine::script {

bool registerDirectorClasses(JSContext* cx, JS::HandleObject ns);
bool registerNodeClasses(JSContext* cx, JS::HandleObject ns);
bool registerSpriteClasses(JSContext* cx, JS::HandleObject ns);
bool registerMenuClasses(JSContext* cx, JS::HandleObject ns);
bool registerActionClasses(JSContext* cx, JS::HandleObject ns);
bool registerFileClasses(JSContext* cx, JS::HandleObject ns);
bool registerTileMapClasses(JSContext* cx, JS::HandleObject ns);

} // namespace engine::script
