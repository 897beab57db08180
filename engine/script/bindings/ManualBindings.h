#pragma once

#include <jsapi.h>

namespace engine::script {

// The engine's hand-written script extensions. Everything the engine itself binds is generated
// from tables (EngineClassGroups.h); what is left here are the game host's two additions, the
// sequence's create2 and the file utilities' getByteArrayFromFile. False with an exception
// pending on failure.
bool registerManualBindings(JSContext* cx, JS::HandleObject ns);

} // namespace engine::script
