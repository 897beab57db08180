#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() { safeRelease(m_inner); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (m_inner->isDone()) {
        // The time past the end belongs to the next round.
        double overshoot = m_inner->getElapsed() - m_inner->getDuration();
        if (overshoot < 0) overshoot = 0;
        m_inner->startWithTarget(m_target);
        m_inner->step(static_cast<float>(overshoot));
    }
}

} // namespace engine
