/*
 * Creates an autoreleased action that relies wholly on its inherited, empty update.
 */
#include "engine/actions/ExtraAction.h"

namespace engine {

ExtraAction* ExtraAction::create() {
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

} // namespace engine
