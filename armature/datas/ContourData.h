#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace Kelvra::KvArmature {

// One closed polygon of a sub-texture's contour, in points of the sub-texture (y up).
class ContourData : public engine::Ref {
public:
    // construct, init, autorelease
    static ContourData* create();
    // Does nothing; true.
    virtual bool init();

    // Appends a copy of the point.
    void addVertex(const engine::Point& vertex);
    // Inserts a copy before the vertex at `index` (0 <= index < count); other indices change
    // nothing, so this cannot append.
    void insertVertex(const engine::Point& vertex, int index);
    // Removes the vertex at `index` (0 <= index < count); other indices change nothing.
    void removeVertex(int index);
    // The vertex at `index`, or null when the index, taken as unsigned, is not below the count.
    const engine::Point* getVertex(int index) const;
    int getVertexCount() const { return static_cast<int>(m_vertexList.size()); }
    const std::vector<engine::Point>& getVertexList() const { return m_vertexList; }

private:
    std::vector<engine::Point> m_vertexList;
};

} // namespace Kelvra::KvArmature
