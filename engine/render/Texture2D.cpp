/*
 * Creates and owns one GL texture, with its size in pixels and in points. The initialisers end in
 * upload, which replaces any earlier texture; straight-alpha pixels are multiplied on the way, so
 * what is stored is premultiplied. Binding and deletion go through the gl:: helpers rather than
 * direct GL calls.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/ContentScale.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

Texture2D::~Texture2D() { releaseGL(); }

void Texture2D::releaseGL() {
    if (m_name) gl::deleteTexture(m_name);
    m_name = 0;
}

bool Texture2D::upload(const uint8_t* rgbaTopFirst, int width, int height) {
    releaseGL();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 when the query writes nothing, and then every size is refused here.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        log("Texture2D: %dx%d is not a size GL takes (limit %d)", width, height, maxSize);
        return false;
    }
    glGenTextures(1, &m_name);
    if (!m_name) return false;
    gl::bindTexture2D(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture row 0 is the image's top row: texture coordinate v = 0 is the top of the image.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaTopFirst);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and would not sample its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_pixelsWide = width;
    m_pixelsHigh = height;
    // The size in points is fixed now: 256 pixels at scale 2 make 128 points, and a later change
    // of scale does not alter it.
    const float scale = getContentScaleFactor();
    m_contentSize = Size(width / scale, height / scale);
    return true;
}

// An image without alpha counts as premultiplied, since multiplying by full opacity would change
// nothing; this saves the copy.
bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getData().empty()) return false;
    return initWithData(image->getData().data(), image->getWidth(), image->getHeight(),
                        image->isPremultipliedAlpha() || !image->hasAlpha());
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba) return false;
    m_premultiplied = true;
    if (premultiplied) return upload(rgba, width, height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The multiplication works on a copy, so the caller's pixels stay as they were.
    std::vector<uint8_t> pixels(rgba, rgba + count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* p = &pixels[i * 4];
        // Products reach 255 * 255 + 127 = 65152, too large for a byte until divided; red 200 at
        // alpha 128 gives 25727 / 255 = 100.
        const unsigned alpha = p[3];
        // Rounded: opaque pixels keep their colour exactly.
        p[0] = static_cast<uint8_t>((p[0] * alpha + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * alpha + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * alpha + 127) / 255);
    }
    return upload(pixels.data(), width, height);
}

bool Texture2D::initEmpty(int width, int height) {
    m_premultiplied = true;
    return upload(nullptr, width, height);
}

void Texture2D::setAntiAliasTexParameters() {
    if (!m_name) return;
    // glTexParameteri acts on the bound texture, so this one must be bound first.
    gl::bindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    if (!m_name) return;
    gl::bindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace engine
