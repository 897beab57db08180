#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(seconds);
    action->m_toOpacity = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    const float value = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
    m_target->setOpacity(static_cast<uint8_t>(value));
}

} // namespace engine
