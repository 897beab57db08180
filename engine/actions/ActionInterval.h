#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration: each step adds the frame's time to the elapsed time and
// applies the progress elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame times are floats that do not add up exactly to a duration (48 frames of 1/60 s fall a
    // hair short of 0.8 s at some rates): an action this close to its end counts as done.
    static constexpr double kTimeTolerance = 1e-6;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds since the action started.
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    // A negative duration counts as 0.
    bool initWithDuration(float seconds);

    double m_elapsed = 0;
};

} // namespace engine
