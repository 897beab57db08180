#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that does its whole work in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

} // namespace engine
