#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to given factors from its scale at the start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

} // namespace engine
