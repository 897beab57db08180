#pragma once

#include <jsapi.h>

namespace engine::script {

// Defines what every global of the host has: the `engine` namespace object (with `engine.log`)
// and the functions `require` and `executeScript`, which load further scripts through runScript.
// `ns` receives the namespace object. False with an exception pending on failure.
bool defineHostGlobals(JSContext* cx, JS::HandleObject global, JS::MutableHandleObject ns);

} // namespace engine::script
