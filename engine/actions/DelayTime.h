#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    // `seconds` below 0 count as 0.
    static DelayTime* create(float seconds);
};

} // namespace engine
