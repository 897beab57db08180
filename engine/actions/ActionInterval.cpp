/*
 * Adds up frame time and turns it into progress, which is exactly 1 once isDone() holds.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    m_duration = seconds > 0 ? seconds : 0;
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed >= static_cast<double>(m_duration) - kTimeTolerance; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1;
    // A zero duration is done at its first step of dt >= 0, so t stays 1 and the division is
    // skipped.
    if (!isDone()) t = static_cast<float>(std::min(1.0, std::max(0.0, m_elapsed / m_duration)));
    update(t);
}

} // namespace engine
