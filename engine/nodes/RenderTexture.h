#pragma once

#include "engine/nodes/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture2D;

// A texture that nodes are drawn into between begin() and end(), shown by a sprite of its own
// and saved as a PNG. What is drawn lands at the same points as on the screen's design space:
// point (x, y) is texture pixel (x, y) times the content scale factor, origin bottom left.
class RenderTexture : public Node {
public:
    enum PixelFormat { kPixelFormatRGBA8888 = 0 };

    // `width` × `height` points; null without a GL context, for a size that is not positive,
    // or for another pixel format.
    static RenderTexture* create(int width, int height, PixelFormat format = kPixelFormatRGBA8888);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    // Draws the following visits into the texture until end(). Begins do not nest.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the texture to a colour (outside begin and end).
    void clear(float r, float g, float b, float a);

    // The texture's pixels as RGBA, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Saves the texture as a PNG (RGB) under `name` in the writable folder (a name starting with
    // "/" is taken as it is). False with a log line when it cannot.
    bool saveToFile(const std::string& name);

    // The sprite that shows the texture.
    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }

    void visit() override;

    // Draws nothing until initWithWidthAndHeight succeeds.
    RenderTexture() = default;

private:
    void releaseGL();

    Texture2D* m_texture = nullptr; // retained
    Sprite* m_sprite = nullptr;     // retained
    unsigned int m_framebuffer = 0;
    unsigned int m_depthBuffer = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    bool m_begun = false;
    int m_previousFramebuffer = 0;
    int m_previousViewport[4] = {0, 0, 0, 0};
};

} // namespace engine
