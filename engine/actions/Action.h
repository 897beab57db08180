#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target, steps it
// once a frame and removes it when it reports that it is done.
class Action : public Ref {
public:
    // The tag of an action that nobody tagged; only other tags are broadcast when they finish.
    static constexpr int kInvalidTag = -1;

    // True when the action has nothing more to do.
    virtual bool isDone() const { return true; }
    // Called by the action manager before the first step.
    virtual void startWithTarget(Node* target);
    // Called when the action is done; the target is forgotten.
    virtual void stop();
    // One frame: `dt` is the time since the last frame, in seconds.
    virtual void step(float dt);
    // Applies the state at progress `t` (0 to 1 of the action's duration).
    void update(float t) override;

    // The node the action runs on now; null before start and after stop.
    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    // The node the action was started on; kept after stop.
    Node* getOriginalTarget() const { return m_originalTarget; }
    // The action's tag, kInvalidTag unless set.
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

} // namespace engine
