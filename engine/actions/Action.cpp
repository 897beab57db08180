/*
 * Starting records the target without retaining it; stopping clears the current target but not the
 * original one.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

} // namespace engine
