/*
 * Keeps a list of contour records and, at each draw, strokes them as closed outlines in one shared
 * colour and width. The add and remove methods edit that list, which init makes and the destructor
 * releases. Drawing reads the list afresh, so a change shows at the next draw.
 */
#include "armature/display/ContourSprite.h"

#include "armature/datas/ContourData.h"
#include "engine/base/Array.h"
#include "engine/render/DrawPrimitives.h"

namespace Kelvra::KvArmature {

ContourSprite* ContourSprite::create() {
    auto* sprite = new ContourSprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

ContourSprite::~ContourSprite() { engine::safeRelease(m_contourDatas); }

bool ContourSprite::init() {
    // An existing list is kept, so a repeated init neither loses contours nor leaks the array.
    if (!m_contourDatas) m_contourDatas = new engine::Array();
    return true;
}

void ContourSprite::addContourData(ContourData* contour) {
    if (!m_contourDatas) init();
    m_contourDatas->addObject(contour);
}

void ContourSprite::addContourDataList(engine::Array* contours) {
    if (!contours) return;
    for (engine::Ref* entry : *contours)
        if (auto* contour = dynamic_cast<ContourData*>(entry)) addContourData(contour);
}

void ContourSprite::removeContourData(ContourData* contour) {
    if (m_contourDatas && contour) m_contourDatas->removeObject(contour);
}

void ContourSprite::setDrawLineColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    m_drawLineColor[0] = r;
    m_drawLineColor[1] = g;
    m_drawLineColor[2] = b;
    m_drawLineColor[3] = a;
}

void ContourSprite::draw() {
    if (!m_drawContour || !m_contourDatas || m_contourDatas->count() == 0) return;
    // The outlines take this sprite's width and colour; the drawing state is given back after.
    const engine::Color4F previous = engine::primitives::getDrawColor();
    // The channels are stored as floats, so the division keeps fractions: 128 gives about 0.5,
    // where integer division would give 0.
    engine::primitives::setDrawColor4F(m_drawLineColor[0] / 255, m_drawLineColor[1] / 255, m_drawLineColor[2] / 255,
                                       m_drawLineColor[3] / 255);
    engine::primitives::setLineWidth(m_drawLineWidth);
    for (engine::Ref* entry : *m_contourDatas) {
        auto* contour = dynamic_cast<ContourData*>(entry);
        if (!contour) break;
        const std::vector<engine::Point>& vertices = contour->getVertexList();
        // The modulo closes the outline: with four vertices, i = 3 joins vertex 3 to vertex 0. An
        // empty contour never enters the loop, so nothing is taken modulo zero.
        for (std::size_t i = 0; i < vertices.size(); ++i)
            engine::primitives::drawLine(vertices[i], vertices[(i + 1) % vertices.size()]);
    }
    engine::primitives::setLineWidth(1.0f);
    engine::primitives::setDrawColor4F(previous.r, previous.g, previous.b, previous.a);
}

} // namespace Kelvra::KvArmature
