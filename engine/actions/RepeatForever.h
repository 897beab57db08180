#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again; it is never done.
class RepeatForever : public ActionInterval {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return m_inner; }

private:
    RepeatForever() = default;
    ActionInterval* m_inner = nullptr;
};

} // namespace engine
