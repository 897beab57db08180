/*
 * Sets opacity from progress alone, never reading the earlier value.
 */
#include "engine/actions/FadeIn.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

void FadeIn::update(float t) {
    // The cast drops the fraction: t = 0.5 gives 127.5, stored as 127.
    if (m_target) m_target->setOpacity(static_cast<uint8_t>(255 * t));
}

} // namespace engine
