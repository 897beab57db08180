#pragma once

#include <jsapi.h>

namespace engine {
class MenuItem;
}

namespace engine::script {

// Makes `function` (called with `target` as `this`, or undefined) the item's script tap handler;
// false when `function` is not callable.
bool attachTapHandler(JSContext* cx, MenuItem* item, JS::HandleValue function, JS::HandleValue target);

} // namespace engine::script
