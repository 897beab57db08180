/*
 * Sets only a duration: the inherited step counts time and the base update does nothing.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

} // namespace engine
