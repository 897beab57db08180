#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class Array;
}

namespace Kelvra::KvArmature {

class ContourData;

// A node that draws the contour polygons of a sub-texture as closed outlines, in its own space.
// It has no texture: besides the outlines it draws nothing.
class ContourSprite : public engine::Sprite {
public:
    // construct, init, autorelease
    static ContourSprite* create();
    ~ContourSprite() override;
    // Creates the contour list only: the sprite part stays without a texture.
    bool init() override;

    // Appends a contour.
    void addContourData(ContourData* contour);
    // Appends every ContourData of `contours`.
    void addContourDataList(engine::Array* contours);
    // Removes a contour (the list's reference goes with it).
    void removeContourData(ContourData* contour);
    // The contours in order. Owned.
    engine::Array* getContourDatas() const { return m_contourDatas; }

    // Whether the outlines are drawn.
    void setDrawContour(bool draw) { m_drawContour = draw; }
    bool isDrawContour() const { return m_drawContour; }
    // Width of the outlines, in pixels.
    void setDrawLineWidth(float width) { m_drawLineWidth = width; }
    float getDrawLineWidth() const { return m_drawLineWidth; }
    // Colour of the outlines, each channel 0 to 255.
    void setDrawLineColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The colour as four floats red, green, blue, alpha on the scale 0 to 255.
    const float* getDrawLineColor() const { return m_drawLineColor; }

    // Draws each contour as lines from vertex to vertex and from the last back to the first.
    void draw() override;

private:
    engine::Array* m_contourDatas = nullptr;
    bool m_drawContour = true;
    float m_drawLineWidth = 2.0f;
    float m_drawLineColor[4] = {0, 0, 255, 255};
};

} // namespace Kelvra::KvArmature
