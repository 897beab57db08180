#pragma once

#include <cstdint>

// The GL state that drawing changes most, cached so that a run of sprites does not repeat the
// same GL calls. Render thread only; call invalidateStateCache() after a new context.
namespace engine {
namespace gl {

// Vertex attribute locations every engine program binds.
enum VertexAttrib : unsigned { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };
enum VertexAttribFlag : uint32_t {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1 << 0,
    kVertexAttribFlagColor = 1 << 1,
    kVertexAttribFlagTexCoords = 1 << 2,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
};

void invalidateStateCache();
void useProgram(unsigned int program);
void deleteProgram(unsigned int program);
void bindTexture2D(unsigned int texture);
void deleteTexture(unsigned int texture);
void blendFunc(unsigned int source, unsigned int destination);
// Enables exactly the attributes in `flags` (a mask of VertexAttribFlag).
void enableVertexAttribs(uint32_t flags);

} // namespace gl
} // namespace engine
