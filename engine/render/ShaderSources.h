#pragma once

// The engine's shader sources. Vertices arrive already placed by the model-view matrix, so the
// matrix uniform is the projection alone.
namespace engine {
namespace shaders {

extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
// Discards fragments whose texture alpha is at most u_alphaThreshold.
extern const char* const kPositionTextureColorAlphaTestFrag;
extern const char* const kPositionColorVert;
extern const char* const kPositionColorFrag;

} // namespace shaders
} // namespace engine
