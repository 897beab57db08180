#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Raises the target's opacity from 0 to 255 over its duration, whatever it was before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float seconds);
    void update(float t) override;
};

} // namespace engine
