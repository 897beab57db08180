#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The offscreen framebuffer that stands for the device's screen: a colour texture the size of
// the frame with a depth buffer. The GL view binds it before each frame is drawn.
class ScreenFramebuffer {
public:
    ScreenFramebuffer() = default;
    ~ScreenFramebuffer();
    ScreenFramebuffer(const ScreenFramebuffer&) = delete;
    ScreenFramebuffer& operator=(const ScreenFramebuffer&) = delete;

    // (Re)creates the buffers; a size that is not positive or beyond largestSide() releases them.
    // Needs a current context.
    bool resize(int widthPixels, int heightPixels);
    // The longest side, in pixels, that the current context can give the colour texture and the
    // depth buffer.
    static int largestSide();
    void release();
    void bind() const;
    // The GL framebuffer name, 0 when none exists.
    unsigned int framebuffer() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixels as RGBA bytes, top row first; false when there is no framebuffer.
    bool readPixels(std::vector<uint8_t>& rgba) const;
    // The pixels as RGBA bytes as GL keeps them, bottom row first, straight into `rgba`, which
    // holds `bytes` bytes; false, writing nothing, when there is no framebuffer or `bytes` is
    // not width x height x 4.
    bool readPixelsBottomUp(void* rgba, std::size_t bytes) const;

private:
    unsigned int m_framebuffer = 0;
    unsigned int m_colorTexture = 0;
    unsigned int m_depthBuffer = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
