#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Kelvra::KvArmature {

class ContourSprite;

// One display a bone can show: a sprite of the atlas or a whole child armature. The bone attaches
// the run-time objects to it.
class DisplayData : public engine::Ref {
public:
    // construct, init, autorelease
    static DisplayData* create();
    ~DisplayData() override;
    // Does nothing; true.
    virtual bool init();

    // The run-time display (a sprite, or a child Armature); may be null. Retained.
    engine::Ref* getDisplay() const { return m_display; }
    // Retains `display` before releasing the one held; null holds none.
    void setDisplay(engine::Ref* display);
    // The contour sprite of the sub-texture; may be null. Retained.
    ContourSprite* getContourSprite() const { return m_contourSprite; }
    void setContourSprite(ContourSprite* sprite);

    // 1 when the display is a child armature, else 0.
    int isArmature = 0;
    // The sprite-frame base name (without ".png"), or the child armature's name.
    std::string name;
    // The batch that holds the display's sprite; empty for the armature's own batch.
    std::string batchNodeName;

private:
    engine::Ref* m_display = nullptr;
    ContourSprite* m_contourSprite = nullptr;
};

} // namespace Kelvra::KvArmature
