/*
 * Filters GL calls by remembering the last program, texture, blend function and attribute mask,
 * and returning early when a request changes nothing. This holds only while such changes go
 * through these functions, because a direct GL call would leave the remembered values wrong.
 */
#include "engine/render/GLStateCache.h"

#include <GLES2/gl2.h>

namespace engine {
namespace gl {

namespace {
// 0xFFFFFFFF means "unknown": the next call always reaches GL.
constexpr unsigned kUnknown = 0xFFFFFFFFu;
unsigned g_program = kUnknown;
unsigned g_texture = kUnknown;
unsigned g_blendSource = kUnknown;
unsigned g_blendDestination = kUnknown;
uint32_t g_attribs = 0;
bool g_attribsKnown = false;
} // namespace

void invalidateStateCache() {
    g_program = g_texture = g_blendSource = g_blendDestination = kUnknown;
    g_attribs = 0;
    g_attribsKnown = false;
}

void useProgram(unsigned int program) {
    if (program == g_program) return;
    g_program = program;
    glUseProgram(program);
}

void deleteProgram(unsigned int program) {
    // GL may hand a deleted name out again, so the remembered name is dropped; otherwise a new
    // program with that number would not be bound.
    if (program == g_program) g_program = kUnknown;
    glDeleteProgram(program);
}

void bindTexture2D(unsigned int texture) {
    if (texture == g_texture) return;
    g_texture = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(unsigned int texture) {
    if (texture == g_texture) g_texture = kUnknown;
    glDeleteTextures(1, &texture);
}

void blendFunc(unsigned int source, unsigned int destination) {
    if (source == g_blendSource && destination == g_blendDestination) return;
    g_blendSource = source;
    g_blendDestination = destination;
    // Source times one plus destination times zero is just the source, so blending can be switched
    // off altogether.
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void enableVertexAttribs(uint32_t flags) {
    for (unsigned i = 0; i < 3; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool have = (g_attribs & bit) != 0;
        // Going from mask 7 to mask 3 touches location 2 only. While the state is unknown, all
        // three locations are set explicitly.
        if (g_attribsKnown && want == have) continue;
        if (want)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    g_attribs = flags;
    g_attribsKnown = true;
}

} // namespace gl
} // namespace engine
