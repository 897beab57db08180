#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"

namespace engine {

// A layer filled with one colour. Its opacity cascades to its children.
class LayerColor : public Layer {
public:
    // Transparent black the size of the window.
    static LayerColor* create();
    // The colour over the window.
    static LayerColor* create(const Color4B& color);
    // The colour over `width` × `height` points.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw() override;
};

} // namespace engine
