/*
 * Keeps an element for each node with actions, in a list that update walks in order and a map that
 * finds it by node. Removal has two stages: removeSlot empties the slot and releases the action,
 * and compact later erases empty slots and finished elements. While m_updating is set the second
 * stage waits, so indexes and element pointers stay valid when a step adds or removes actions.
 * Code that sets the flag restores its former value, so a removal made inside an update leaves
 * compaction to that update.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::findElement(Node* target) const {
    auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    // An action runs on one node at a time: started again on another node it would step the
    // other node and keep pointing at it after that node is gone.
    Element* running = findElement(action->getOriginalTarget());
    // The original target survives stop(), so an action that is stopped but still in its slot, as
    // during its done broadcast, is found here and refused too.
    if (running && std::find(running->actions.begin(), running->actions.end(), action) != running->actions.end()) {
        log("ActionManager: the action is already running");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        element = new Element{target, {}, paused};
        m_elements.push_back(element);
        m_byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element* element, std::size_t index) {
    Action* action = element->actions[index];
    if (!action) return;
    // The slot is emptied before the release because the release may destroy the action, and no
    // walk may then find the dead pointer. Nulling instead of erasing keeps the later indexes
    // where they are.
    element->actions[index] = nullptr;
    m_needsCompaction = true;
    action->release();
    // Outside an update this can delete the element, so a caller that goes on using it must set
    // m_updating first.
    if (!m_updating) compact();
}

void ActionManager::compact() {
    if (!m_needsCompaction) return;
    m_needsCompaction = false;
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        Element* element = *it;
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty() || !element->target) {
            // A null target means removeAllActionsFromTarget has already erased the map entry; the
            // same address may since have gained a new element, which must stay.
            if (element->target) m_byTarget.erase(element->target);
            delete element;
            it = m_elements.erase(it);
        } else {
            ++it;
        }
    }
}

void ActionManager::removeAllActions() {
    const bool wasUpdating = m_updating;
    m_updating = true; // removeSlot must not compact the list being walked
    for (Element* element : m_elements) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    const bool wasUpdating = m_updating;
    m_updating = true; // one compaction at the end, not one per action
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    // Forget the target now: a node made later at the same address must get an element of its own.
    m_byTarget.erase(target);
    element->target = nullptr;
    m_needsCompaction = true;
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = findElement(action->getOriginalTarget());
    if (!element) return;
    auto found = std::find(element->actions.begin(), element->actions.end(), action);
    if (found != element->actions.end()) removeSlot(element, static_cast<std::size_t>(found - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeSlot(element, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* element = findElement(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* element = findElement(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    const bool wasUpdating = m_updating;
    m_updating = true;
    // Both counts are taken before their loops, so additions wait for the next frame: with 3
    // elements, a fourth added by a step lands at index 3 and the loop ends at 2. Indexing also
    // survives the vector reallocating as it grows, which an iterator would not.
    const std::size_t elementCount = m_elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e];
        Node* target = element->target;
        if (element->paused || !target) continue;
        target->retain();
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // Removal during the step drops the list's reference; this one keeps the action valid
            // for the checks that follow.
            action->retain();
            action->step(dt);
            // The step may have removed the action (or all of the target's actions).
            if (element->actions[i] == action && action->isDone()) {
                // The tag and target are read before stop(), which clears the target that the
                // broadcast needs.
                const int tag = action->getTag();
                Node* doneTarget = action->getTarget();
                action->stop();
                if (tag != Action::kInvalidTag) broadcastActionDone(tag, doneTarget);
                // The broadcast may itself have removed the action, so the slot is checked again
                // before it is released.
                if (element->actions[i] == action) removeSlot(element, i);
            }
            action->release();
            // A step may pause its own target; the remaining actions then wait until it is
            // resumed.
            if (element->paused) break;
        }
        target->release();
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

} // namespace engine
