/*
 * Builds one polygon from copied points; the editing calls ignore a bad index, while the read call
 * answers it with null.
 */
#include "armature/datas/ContourData.h"

namespace Kelvra::KvArmature {

ContourData* ContourData::create() {
    auto* contour = new ContourData();
    contour->init();
    contour->autorelease();
    return contour;
}

bool ContourData::init() { return true; }

void ContourData::addVertex(const engine::Point& vertex) { m_vertexList.push_back(vertex); }

void ContourData::insertVertex(const engine::Point& vertex, int index) {
    if (index < 0 || index >= getVertexCount()) return;
    m_vertexList.insert(m_vertexList.begin() + index, vertex);
}

void ContourData::removeVertex(int index) {
    if (index < 0 || index >= getVertexCount()) return;
    m_vertexList.erase(m_vertexList.begin() + index);
}

const engine::Point* ContourData::getVertex(int index) const {
    // A negative index becomes a huge unsigned value, so -1 fails this one test along with indices
    // past the end.
    if (static_cast<unsigned>(index) >= m_vertexList.size()) return nullptr;
    // The pointer leads into the vector's own storage, so adding, inserting or removing a vertex
    // can invalidate it.
    return &m_vertexList[static_cast<unsigned>(index)];
}

} // namespace Kelvra::KvArmature
