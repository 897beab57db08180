#pragma once

#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <vector>

namespace engine {

class GLProgram;

// Collects sprite quads and draws each run of quads that share a texture, a program and a blend
// function with one draw call. Anything else that draws (colour layers, primitives, render
// textures, state changes such as the depth test) flushes it first. Render thread only.
class QuadBatcher {
public:
    // Quads in one draw call at most (16-bit indices).
    static constexpr std::size_t kMaxQuads = 8192;

    static QuadBatcher* shared();
    // Releases the GL buffers (with the context current); the next use makes new ones.
    static void purge();

    // Adds a quad; a texture, program or blend function other than the waiting run's draws that
    // run first.
    void addQuad(const V3F_C4B_T2F_Quad& quad, unsigned int texture, GLProgram* program, const BlendFunc& blend);
    // Draws what waits.
    void flush();
    // Counts one draw call; code that draws outside the batcher calls it too.
    void countDrawCall() { ++m_drawCalls; }
    // Draw calls since the last endFrame.
    unsigned drawCallsThisFrame() const { return m_drawCalls; }
    // Draw calls of the last finished frame.
    unsigned drawCallsLastFrame() const { return m_lastFrameDrawCalls; }
    // Quads drawn in the last finished frame.
    std::size_t quadsLastFrame() const { return m_lastFrameQuads; }
    // Flushes and starts counting a new frame.
    void endFrame();

private:
    QuadBatcher() = default;
    ~QuadBatcher();
    bool ensureBuffers();

    std::vector<V3F_C4B_T2F_Quad> m_quads;
    unsigned int m_texture = 0;
    GLProgram* m_program = nullptr; // not retained: quads never outlive the frame that made them
    BlendFunc m_blend = kBlendPremultiplied;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned m_drawCalls = 0;
    unsigned m_lastFrameDrawCalls = 0;
    std::size_t m_quadsDrawn = 0; // since the last endFrame
    std::size_t m_lastFrameQuads = 0;
};

} // namespace engine
