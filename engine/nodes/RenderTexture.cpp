/*
 * Draws into a texture through its own framebuffer and shows the result with a sprite. begin saves
 * the current framebuffer, viewport and matrices and redirects drawing; end puts them back, so
 * each begin that took effect needs an end. Queued quads are flushed at both switches, because
 * they must land in the target that was bound when they were queued. Sizes are given in points,
 * while the texture, the viewport and the pixels read back use points times the content scale
 * factor.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* texture = new RenderTexture();
    if (!texture->initWithWidthAndHeight(width, height, format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    // Restores the caller's framebuffer, viewport and matrices before the framebuffer is deleted.
    if (m_begun) end();
    releaseGL();
    safeRelease(m_sprite);
    safeRelease(m_texture);
}

void RenderTexture::releaseGL() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
    // Zero marks the framebuffer as absent, which begin and readPixels test before using it.
    m_framebuffer = m_depthBuffer = 0;
}

// A failure may return halfway; create then deletes the object, and the destructor frees whatever
// had been made by that point.
bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || format != kPixelFormatRGBA8888) {
        log("RenderTexture: %dx%d in format %d refused", width, height, static_cast<int>(format));
        return false;
    }
    const float scale = getContentScaleFactor();
    // Rounds to the nearest pixel, halves upward: 101 points at scale 1.5 are 151.5 and become
    // 152.
    m_pixelsWide = static_cast<int>(std::lround(width * scale));
    m_pixelsHigh = static_cast<int>(std::lround(height * scale));
    m_texture = new Texture2D();
    if (!m_texture->initEmpty(m_pixelsWide, m_pixelsHigh)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_pixelsWide, m_pixelsHigh);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // New texture and depth storage is not guaranteed to hold zeros, so it is cleared to
        // transparent before first use.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The caller's binding is restored before the status is tested, so the failure path leaves it
    // in place too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%x)", status);
        return false;
    }
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    m_sprite = Sprite::createWithTexture(m_texture);
    if (!m_sprite) return false;
    m_sprite->retain();
    // GL rows run bottom up; the sprite shows row 0 at the top unless flipped.
    m_sprite->setFlipY(true);
    m_sprite->setPosition(width / 2.0f, height / 2.0f);
    return true;
}

void RenderTexture::begin() {
    // A second begin must not get past this line: it would save this texture's own framebuffer as
    // the previous one, and end could no longer return to the caller's.
    if (m_begun || !m_framebuffer) return;
    QuadBatcher::shared()->flush();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, m_previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_pixelsWide, m_pixelsHigh);
    MatrixStack::projection().push();
    // The projection spans the content size in points while the viewport spans pixels, so nodes
    // drawn inside keep their usual coordinates. A 100-point-wide texture at scale 2 maps x from 0
    // to 100 onto 200 pixels.
    MatrixStack::projection().load(Mat4::ortho(0, m_contentSize.width, 0, m_contentSize.height, -1024, 1024));
    MatrixStack::modelView().push();
    MatrixStack::modelView().loadIdentity();
    m_begun = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // begin can decline, and clearing then would wipe whichever framebuffer is currently bound.
    if (!m_begun) return;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
}

void RenderTexture::end() {
    if (!m_begun) return;
    // Must run before the framebuffer is switched back, or the quads still queued for the texture
    // would be drawn to the caller's target.
    QuadBatcher::shared()->flush();
    MatrixStack::modelView().pop();
    MatrixStack::projection().pop();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFramebuffer));
    glViewport(m_previousViewport[0], m_previousViewport[1], m_previousViewport[2], m_previousViewport[3]);
    m_begun = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!m_framebuffer) return false;
    const bool wasBegun = m_begun;
    // Between begin and end, queued quads belong to this texture and must be drawn before the
    // pixels are read. Outside that pair they belong to another target and stay queued.
    if (wasBegun) QuadBatcher::shared()->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    const std::size_t row = static_cast<std::size_t>(m_pixelsWide) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(m_pixelsHigh));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_pixelsWide, m_pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    rgba.resize(bottomUp.size());
    for (int y = 0; y < m_pixelsHigh; ++y) {
        // Turns the rows over, since GL returns the bottom one first: with a height of 4, output
        // row 0 comes from source row 3.
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(m_pixelsHigh - 1 - y) * row], row);
    }
    width = m_pixelsWide;
    height = m_pixelsHigh;
    return true;
}

bool RenderTexture::saveToFile(const std::string& name) {
    if (name.empty()) {
        log("RenderTexture: saveToFile needs a name");
        return false;
    }
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!readPixels(rgba, width, height)) {
        log("RenderTexture: nothing to save to %s", name.c_str());
        return false;
    }
    // A name starting with a slash is taken as a full path; others are placed under the writable
    // path.
    const std::string path = name[0] == '/' ? name : FileUtils::getInstance()->getWritablePath() + name;
    return Image::saveRGBAToPNG(path, rgba.data(), width, height, false);
}

void RenderTexture::visit() {
    if (!m_visible) return;
    MatrixStack& modelView = MatrixStack::modelView();
    modelView.push();
    transform();
    // The sprite is held in m_sprite and not in m_children, so it is visited by hand. Unlike
    // Node::visit, this neither sorts nor walks the child list.
    m_sprite->visit();
    draw();
    modelView.pop();
}

} // namespace engine
