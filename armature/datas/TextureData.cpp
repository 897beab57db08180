/*
 * Keeps a sub-texture's contours in one owned list: adding creates the list when it is missing,
 * while removing, reading and counting treat a missing list as empty.
 */
#include "armature/datas/TextureData.h"

#include "armature/datas/ContourData.h"
#include "engine/base/Array.h"

namespace Kelvra::KvArmature {

TextureData* TextureData::create() {
    auto* texture = new TextureData();
    texture->init();
    texture->autorelease();
    return texture;
}

TextureData::~TextureData() { engine::safeRelease(m_contourDatas); }

bool TextureData::init() {
    // An existing list is kept, so calling init again loses no contours.
    if (!m_contourDatas) m_contourDatas = new engine::Array();
    return true;
}

void TextureData::addContourData(ContourData* contour) {
    if (!m_contourDatas) init();
    m_contourDatas->addObject(contour);
}

void TextureData::removeContourData(ContourData* contour) {
    if (m_contourDatas && contour) m_contourDatas->removeObject(contour);
}

ContourData* TextureData::getContourData(int index) const {
    // Stops negative indices before the cast: as a size_t, -1 would become the largest possible
    // index.
    if (!m_contourDatas || index < 0) return nullptr;
    return dynamic_cast<ContourData*>(m_contourDatas->objectAtIndex(static_cast<std::size_t>(index)));
}

int TextureData::getContourCount() const {
    return m_contourDatas ? static_cast<int>(m_contourDatas->count()) : 0;
}

} // namespace Kelvra::KvArmature
