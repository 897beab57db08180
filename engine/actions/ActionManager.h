#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes: the scheduler calls update once a frame, before anything else.
// Each node's actions step in the order they were added; nodes in the order they got their first
// action. Actions are retained while they run; nodes are not (a node removes its actions when it
// is destroyed), but a node is kept alive while one of its actions steps.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts `action` on `target`; `paused` applies when the target has no actions yet. An action
    // that is already running (on this node or another), or a null argument, is refused with a
    // log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of `target` with this tag.
    void removeActionByTag(int tag, Node* target);
    // The first action of `target` with this tag, or null.
    Action* getActionByTag(int tag, Node* target) const;
    // Number of actions of `target` that are running (paused ones included).
    std::size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // One frame of every unpaused target's actions; `dt` in seconds. Actions added during the
    // update take their first step in the next frame.
    void update(float dt) override;

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions; // retained; null while a removal waits for the update to end
        bool paused;
    };

    Element* findElement(Node* target) const;
    void removeSlot(Element* element, std::size_t index);
    void compact();
    // Tells the message windows that a tagged action of `target` has finished.
    void broadcastActionDone(int tag, Node* target);

    std::vector<Element*> m_elements;
    std::unordered_map<Node*, Element*> m_byTarget;
    bool m_updating = false;
    bool m_needsCompaction = false;
};

} // namespace engine
