#pragma once

namespace engine {
class ScriptHost;
}

namespace vorlap {

// Adds every script binding the game has to `host`, before it starts: the window, bordered-label
// and armature classes among the engine's, the engine's seven registration callbacks, then `vl`.
// Start-up and the script API reference's generator both use it, so the reference lists what the
// game's scripts can reach.
void addGameScriptBindings(engine::ScriptHost* host);

} // namespace vorlap
