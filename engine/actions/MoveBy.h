#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset (in points) from where it is at the start.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point m_delta;
    Point m_start;
};

} // namespace engine
