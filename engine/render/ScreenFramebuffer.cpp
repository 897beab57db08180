/*
 * Owns a colour texture and a 16-bit depth buffer joined in one framebuffer, and reads its pixels
 * back into memory. Resizing discards the old objects and builds new ones, and a failure on the
 * way leaves the object empty, with zero names and sizes. The readers take the framebuffer name as
 * the sign that there is something to read. All of it except the plain getters talks to GL, so a
 * context must be current.
 */
#include "engine/render/ScreenFramebuffer.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {

ScreenFramebuffer::~ScreenFramebuffer() { release(); }

int ScreenFramebuffer::largestSide() {
    GLint renderbuffer = 0;
    GLint texture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    // Both attachments must have the frame's size, so the smaller limit decides.
    return std::min(renderbuffer, texture);
}

bool ScreenFramebuffer::resize(int widthPixels, int heightPixels) {
    // Comes before the checks, so a refused size also leaves no old framebuffer behind.
    release();
    if (widthPixels <= 0 || heightPixels <= 0) return false;
    const int maxSize = largestSide();
    if (widthPixels > maxSize || heightPixels > maxSize) {
        log("GLView: frame %dx%d is larger than the GL limit %d", widthPixels, heightPixels, maxSize);
        return false;
    }
    glGenTextures(1, &m_colorTexture);
    gl::bindTexture2D(m_colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, widthPixels, heightPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks. GLES2 also requires
    // edge clamping to sample textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, widthPixels, heightPixels);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLView: screen framebuffer incomplete (0x%x)", status);
        release();
        return false;
    }
    m_width = widthPixels;
    m_height = heightPixels;
    glViewport(0, 0, widthPixels, heightPixels);
    glClearColor(0, 0, 0, 1);
    // Storage allocated from a null pointer has undefined contents, so it is cleared to opaque
    // black. The new framebuffer stays bound on return.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void ScreenFramebuffer::release() {
    if (m_framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
    // Goes through the state cache, as the bind in resize does, rather than straight to GL.
    if (m_colorTexture) gl::deleteTexture(m_colorTexture);
    // Zeroed names make a second release, such as the destructor's, do nothing.
    m_framebuffer = m_depthBuffer = m_colorTexture = 0;
    m_width = m_height = 0;
}

void ScreenFramebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer); }

bool ScreenFramebuffer::readPixels(std::vector<uint8_t>& rgba) const {
    if (!m_framebuffer) return false;
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<std::size_t>(m_height));
    // The buffer is sized to exactly the byte count this call demands.
    readPixelsBottomUp(pixels.data(), pixels.size());
    // Top row first: the rows swapped end for end in place.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        // With 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays in place.
        uint8_t* upper = &pixels[static_cast<std::size_t>(top) * row];
        std::swap_ranges(upper, upper + row, &pixels[static_cast<std::size_t>(bottom) * row]);
    }
    rgba.swap(pixels);
    return true;
}

bool ScreenFramebuffer::readPixelsBottomUp(void* rgba, std::size_t bytes) const {
    if (!m_framebuffer || !rgba || bytes != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4)
        return false;
    // The caller may be drawing into another framebuffer, so its binding is saved and put back
    // after the read.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Rows are written without padding, matching the width x height x 4 size checked above. The
    // setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

} // namespace engine
