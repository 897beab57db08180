#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(seconds);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

} // namespace engine
