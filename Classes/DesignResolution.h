#pragma once

#include "engine/base/Geometry.h"

namespace vorlap {

// The game's design resolution for a frame (the surface, in pixels) at a content scale factor:
// 640 points high over the scale factor, and as wide as the frame's aspect allows, computed in
// single precision (multiply first, then divide) and truncated toward zero: a 1280x720 frame
// gives 1137x640, not 1138.
engine::Size designResolutionFor(const engine::Size& frame, float contentScaleFactor);

} // namespace vorlap
