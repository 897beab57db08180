/*
 * Fills a rectangle the size of the node's content with one colour. The create and init overloads
 * without a size take the window's and end in the three-argument initWithColor, which splits the
 * Color4B into the node's colour and opacity. From then on Node keeps both, and draw reads the
 * displayed values, so tints and opacities cascading from a parent reach the fill.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/DrawPrimitives.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    // A failed init deletes the layer directly, because it has not been handed to autorelease yet.
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, m_contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(m_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw() {
    // The default layer from create() has opacity 0 and so stops here until setOpacity raises it.
    if (m_displayedOpacity == 0 || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    // The displayed opacity already includes the parent's share: alpha 128 under a cascading
    // parent displayed at 128 gives 128 * 128 / 255 = 64.
    const Color4F color(Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity));
    primitives::drawSolidRect(Point(0, 0), Point(m_contentSize.width, m_contentSize.height), color);
}

} // namespace engine
