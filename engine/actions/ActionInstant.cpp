/*
 * Does the whole action as a single update at progress 1, whatever the frame time.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
}

} // namespace engine
