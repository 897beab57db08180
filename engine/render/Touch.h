#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from its touch-down to its lift. Locations are in design points with
// the origin at the bottom left (GL orientation); the GL view fills them in from screen pixels.
class Touch : public Ref {
public:
    explicit Touch(int id) : m_id(id) {}

    // The platform's id of this finger.
    int getID() const { return m_id; }
    // Where the finger is now, in design points, origin bottom left.
    Point getLocation() const { return m_point; }
    // Where it was at the previous report, in design points.
    Point getPreviousLocation() const { return m_previousPoint; }
    // Where it went down, in design points.
    Point getStartLocation() const { return m_startPoint; }
    // Movement since the previous report, in points.
    Point getDelta() const { return m_point - m_previousPoint; }

    // Records a new location; the first call also sets the start location.
    void setTouchInfo(const Point& designPoint);

private:
    int m_id;
    bool m_started = false;
    Point m_point;
    Point m_previousPoint;
    Point m_startPoint;
};

} // namespace engine
