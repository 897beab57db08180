#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a duration, the kind that sequences are made of.
class FiniteTimeAction : public Action {
public:
    // The duration in seconds; 0 for instant actions.
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    FiniteTimeAction() = default;
    float m_duration = 0;
};

} // namespace engine
