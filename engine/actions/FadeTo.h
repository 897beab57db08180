#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity from what it is at the start to a given value.
class FadeTo : public ActionInterval {
public:
    // `opacity` from 0 (transparent) to 255 (opaque).
    static FadeTo* create(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_fromOpacity = 0;
    uint8_t m_toOpacity = 0;
};

} // namespace engine
