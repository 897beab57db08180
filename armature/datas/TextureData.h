#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Array;
}

namespace Kelvra::KvArmature {

class ContourData;

// One sub-texture of the atlas: its pivot, its size and its contour polygons. A display finds it
// by its sprite-frame name without the extension.
class TextureData : public engine::Ref {
public:
    // construct, init, autorelease
    static TextureData* create();
    ~TextureData() override;
    // Creates the contour list; true.
    virtual bool init();

    // Appends a contour.
    void addContourData(ContourData* contour);
    // Removes a contour (the list's reference goes with it).
    void removeContourData(ContourData* contour);
    // The contour at `index`, or null when there is none.
    ContourData* getContourData(int index) const;
    // The contours in order. Owned.
    engine::Array* getContourDatas() const { return m_contourDatas; }
    int getContourCount() const;

    // The sub-texture's name: the registry key.
    std::string name;
    // Pivot in pixels, measured from the sub-texture's left edge.
    float pivotX = 0;
    // Pivot in pixels, measured from the sub-texture's top edge.
    float pivotY = 0;
    // Size in pixels.
    float width = 0;
    float height = 0;

private:
    engine::Array* m_contourDatas = nullptr;
};

} // namespace Kelvra::KvArmature
