#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position (in points) from where it is at the start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Point& position);
    void startWithTarget(Node* target) override;

private:
    Point m_end;
};

} // namespace engine
