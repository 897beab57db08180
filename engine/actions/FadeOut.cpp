#include "engine/actions/FadeOut.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

void FadeOut::update(float t) {
    if (m_target) m_target->setOpacity(static_cast<uint8_t>(255 * (1 - t)));
}

} // namespace engine
