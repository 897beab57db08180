#pragma once

#include <jsapi.h>

namespace Kelvra::KvArmature {

// Has the engine's class registration define the thirteen armature script classes on the
// `engine` namespace after the engine's own classes. Call once before the script host starts;
// later calls add nothing.
void registerArmatureScriptClasses();

// What that registration runs: defines every class on `ns` (the engine's sprite-batch class must
// be defined already). False with an exception pending on failure.
bool defineArmatureScriptClasses(JSContext* cx, JS::HandleObject ns);

} // namespace Kelvra::KvArmature
