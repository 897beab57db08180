#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(seconds);
    action->m_end = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

} // namespace engine
