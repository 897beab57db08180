/*
 * Makes frames that pair a shared texture with the rectangle and trimming data a sprite needs. The
 * shorter factories feed the longest one, where a null texture, for instance from a failed image
 * load, becomes a null frame. Each frame keeps its texture alive until it is destroyed.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/render/ContentScale.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::sharedTextureCache()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed frame: upright, no offset, and its own size as the original size.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    // Balanced by the release in the destructor.
    texture->retain();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

Rect SpriteFrame::getRectInPixels() const {
    const float s = getContentScaleFactor();
    // At a scale of 2, (10, 20, 30, 40) becomes (20, 40, 60, 80). Width and height are not swapped
    // for a rotated frame.
    return Rect(m_rect.origin.x * s, m_rect.origin.y * s, m_rect.size.width * s, m_rect.size.height * s);
}

} // namespace engine
