#pragma once

namespace engine {

// Pixels per point of the game's resources (1 by default). The director sets it; textures and
// render textures read it to give their sizes in points.
float getContentScaleFactor();
// Values that are not above 0 are ignored.
void setContentScaleFactor(float scale);

} // namespace engine
