#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>

namespace engine {

class Image;

// A GL texture of RGBA pixels. Images are uploaded with premultiplied alpha, so sprites blend
// with (ONE, ONE_MINUS_SRC_ALPHA).
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // Uploads the image's pixels, premultiplied when they are not already. False without a
    // current context or for an empty image.
    bool initWithImage(const Image* image);
    // Uploads RGBA pixels (top row first); `premultiplied` says whether they already are.
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    // An uninitialised texture to draw into (render textures).
    bool initEmpty(int width, int height);

    // The GL texture name; 0 before a successful init.
    unsigned int getName() const { return m_name; }
    // Width in pixels.
    int getPixelsWide() const { return m_pixelsWide; }
    // Height in pixels.
    int getPixelsHigh() const { return m_pixelsHigh; }
    // Size in points (pixels divided by the content scale factor at init).
    Size getContentSize() const { return m_contentSize; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // The blend function that suits the texture's alpha.
    BlendFunc getDefaultBlend() const { return m_premultiplied ? kBlendPremultiplied : kBlendStraight; }
    // Linear filtering (the default).
    void setAntiAliasTexParameters();
    // Nearest filtering.
    void setAliasTexParameters();

private:
    bool upload(const uint8_t* rgbaTopFirst, int width, int height);
    void releaseGL();

    unsigned int m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    Size m_contentSize;
    bool m_premultiplied = true;
};

} // namespace engine
