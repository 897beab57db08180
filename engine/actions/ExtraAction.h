#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// An instant action that does nothing: the partner of a sequence made from one action.
class ExtraAction : public ActionInstant {
public:
    static ExtraAction* create();
};

} // namespace engine
