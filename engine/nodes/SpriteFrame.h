#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture that a sprite shows: where it lies in the texture, whether it is
// stored turned by 90° clockwise, and how it sits in the untrimmed image it was cut from.
class SpriteFrame : public Ref {
public:
    // The frame `rect` (points) of the image file; null when the image cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // Null when `texture` is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    // Where the frame lies in the texture, in points (origin at the texture's top left).
    const Rect& getRect() const { return m_rect; }
    // The same in pixels.
    Rect getRectInPixels() const;
    // True when the frame is stored turned 90° clockwise in the texture.
    bool isRotated() const { return m_rotated; }
    // How far the trimmed frame's centre lies from the untrimmed image's centre, in points.
    const Point& getOffset() const { return m_offset; }
    // The untrimmed image size, in points.
    const Size& getOriginalSize() const { return m_originalSize; }
    Texture2D* getTexture() const { return m_texture; }

private:
    SpriteFrame() = default;

    Texture2D* m_texture = nullptr; // retained
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

} // namespace engine
