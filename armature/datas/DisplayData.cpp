/*
 * Keeps one reference to each run-time object attached to a display, taken through the setters and
 * given back in the destructor.
 */
#include "armature/datas/DisplayData.h"

#include "armature/display/ContourSprite.h"

namespace Kelvra::KvArmature {

DisplayData* DisplayData::create() {
    auto* data = new DisplayData();
    data->init();
    // The new object's reference goes to the autorelease pool, so a caller that keeps the result
    // must retain it.
    data->autorelease();
    return data;
}

DisplayData::~DisplayData() {
    engine::safeRelease(m_display);
    engine::safeRelease(m_contourSprite);
}

bool DisplayData::init() { return true; }

void DisplayData::setDisplay(engine::Ref* display) { engine::assignRetained(m_display, display); }

void DisplayData::setContourSprite(ContourSprite* sprite) { engine::assignRetained(m_contourSprite, sprite); }

} // namespace Kelvra::KvArmature
