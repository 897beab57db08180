/*
 * Creates bone definitions and copies them deeply, so that a copy's display list can change
 * without touching the source.
 */
#include "armature/datas/BoneData.h"

#include "armature/datas/DisplayData.h"
#include "engine/base/Array.h"

namespace Kelvra::KvArmature {

BoneData* BoneData::create() {
    auto* data = new BoneData();
    data->init();
    data->autorelease();
    return data;
}

BoneData::~BoneData() { engine::safeRelease(displayDataList); }

bool BoneData::init() {
    if (!displayDataList) displayDataList = new engine::Array();
    return true;
}

void BoneData::copy(const BoneData* other) {
    // Copying from itself would empty the display list before it is read.
    if (!other || other == this) return;
    Node::copy(other);
    name = other->name;
    parentName = other->parentName;
    if (!displayDataList) displayDataList = new engine::Array();
    displayDataList->removeAllObjects();
    if (!other->displayDataList) return;
    for (engine::Ref* entry : *other->displayDataList) {
        auto* source = dynamic_cast<DisplayData*>(entry);
        // The first entry of another kind ends the copy; the displays before it keep their
        // indexes, since none is skipped.
        if (!source) break;
        DisplayData* display = DisplayData::create();
        display->name = source->name;
        display->batchNodeName = source->batchNodeName;
        display->isArmature = source->isArmature;
        displayDataList->addObject(display);
    }
}

} // namespace Kelvra::KvArmature
