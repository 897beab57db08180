/*
 * Gathers quads in memory and sends them to GL as one indexed draw when the texture, program or
 * blend function changes, the batch is full, or a caller flushes. The vertices are uploaded on
 * each flush, while one index buffer, filled once, serves batches of any size. Draw and quad
 * counts build up during a frame and are moved to the last-frame values by endFrame.
 */
#include "engine/render/QuadBatcher.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace engine {

namespace {
QuadBatcher* g_batcher = nullptr;
}

QuadBatcher* QuadBatcher::shared() {
    if (!g_batcher) g_batcher = new QuadBatcher();
    return g_batcher;
}

// Quads still waiting are discarded undrawn, and the counters go with them.
void QuadBatcher::purge() {
    delete g_batcher;
    g_batcher = nullptr;
}

QuadBatcher::~QuadBatcher() {
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
}

bool QuadBatcher::ensureBuffers() {
    // The vertex buffer's name stands for both buffers, since they are created together.
    if (m_vertexBuffer) return true;
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (std::size_t i = 0; i < kMaxQuads; ++i) {
        // Each quad owns four vertices in the struct's order bl, br, tl, tr, so quad 1 has base 4
        // and indices 4 5 6, 7 6 5. The last of 8192 quads ends at vertex 32767, which fits 16
        // bits.
        const auto base = static_cast<GLushort>(i * 4);
        // bl br tl, then tr tl br
        indices[i * 6 + 0] = base;
        indices[i * 6 + 1] = static_cast<GLushort>(base + 1);
        indices[i * 6 + 2] = static_cast<GLushort>(base + 2);
        indices[i * 6 + 3] = static_cast<GLushort>(base + 3);
        indices[i * 6 + 4] = static_cast<GLushort>(base + 2);
        indices[i * 6 + 5] = static_cast<GLushort>(base + 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_quads.reserve(256);
    return m_vertexBuffer != 0;
}

void QuadBatcher::addQuad(const V3F_C4B_T2F_Quad& quad, unsigned int texture, GLProgram* program,
                          const BlendFunc& blend) {
    if (!program) return;
    // The waiting run must be drawn before the members below are overwritten, because flush reads
    // its state from them.
    if (!m_quads.empty() &&
        (texture != m_texture || program != m_program || blend != m_blend || m_quads.size() >= kMaxQuads)) {
        flush();
    }
    m_texture = texture;
    m_program = program;
    m_blend = blend;
    m_quads.push_back(quad);
}

void QuadBatcher::flush() {
    if (m_quads.empty()) return;
    if (!ensureBuffers()) {
        // Without buffers the run is dropped, so it cannot pile up or be drawn later with another
        // state.
        m_quads.clear();
        return;
    }
    m_program->use();
    m_program->setUniformsForBuiltins();
    gl::bindTexture2D(m_texture);
    gl::blendFunc(m_blend.src, m_blend.dst);
    gl::enableVertexAttribs(gl::kVertexAttribFlagPosColorTex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Respecifying the whole store lets the driver supply fresh memory instead of waiting for an
    // earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)), m_quads.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    // With an array buffer bound, the pointer arguments are byte offsets into it, so this must
    // follow the bind and upload.
    glVertexAttribPointer(gl::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(gl::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, r)));
    glVertexAttribPointer(gl::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    countDrawCall();
    m_quadsDrawn += m_quads.size();
    m_quads.clear();
}

void QuadBatcher::endFrame() {
    // Must come before the counters are moved, so that the final run counts towards the frame that
    // is ending.
    flush();
    m_lastFrameDrawCalls = m_drawCalls;
    m_drawCalls = 0;
    m_lastFrameQuads = m_quadsDrawn;
    m_quadsDrawn = 0;
}

} // namespace engine
