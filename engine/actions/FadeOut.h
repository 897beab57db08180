#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Lowers the target's opacity from 255 to 0 over its duration, whatever it was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float seconds);
    void update(float t) override;
};

} // namespace engine
