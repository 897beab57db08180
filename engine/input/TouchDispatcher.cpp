#include "engine/input/TouchDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace engine {

TouchDispatcher::~TouchDispatcher() {
    m_locked = false;
    m_toAdd.clear();
    removeAllDelegates();
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    auto has = [delegate](const std::vector<Handler*>& list) {
        return std::any_of(list.begin(), list.end(), [delegate](const Handler* h) { return h->delegate == delegate; });
    };
    return has(m_targeted) || has(m_standard);
}

void TouchDispatcher::insert(const Pending& pending) {
    if (!pending.delegate || isRegistered(pending.delegate)) return;
    auto* handler = new Handler{pending.delegate, dynamic_cast<Ref*>(pending.delegate), pending.priority,
                                pending.targeted, pending.swallows, {}};
    if (handler->object) handler->object->retain();
    std::vector<Handler*>& list = listFor(pending.targeted);
    auto position = std::upper_bound(list.begin(), list.end(), pending.priority,
                                     [](int p, const Handler* h) { return p < h->priority; });
    list.insert(position, handler);
}

void TouchDispatcher::erase(TouchDelegate* delegate) {
    for (std::vector<Handler*>* list : {&m_targeted, &m_standard}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->delegate != delegate) continue;
            Handler* handler = *it;
            list->erase(it);
            if (handler->object) handler->object->release();
            delete handler;
            return;
        }
    }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    Pending pending{delegate, priority, true, swallowsTouches};
    if (m_locked) {
        m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), delegate), m_toRemove.end());
        m_toAdd.push_back(pending);
    } else {
        insert(pending);
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    Pending pending{delegate, priority, false, false};
    if (m_locked) {
        m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), delegate), m_toRemove.end());
        m_toAdd.push_back(pending);
    } else {
        insert(pending);
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (m_locked) {
        // A delegate added in this dispatch and removed again never arrives.
        m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(),
                                     [delegate](const Pending& p) { return p.delegate == delegate; }),
                      m_toAdd.end());
        m_toRemove.push_back(delegate);
    } else {
        erase(delegate);
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (m_locked) {
        m_removeAllAfterDispatch = true;
        return;
    }
    for (std::vector<Handler*>* list : {&m_targeted, &m_standard}) {
        std::vector<Handler*> handlers;
        handlers.swap(*list);
        for (Handler* handler : handlers) {
            if (handler->object) handler->object->release();
            delete handler;
        }
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (bool targeted : {true, false}) {
        std::vector<Handler*>& list = listFor(targeted);
        for (Handler* handler : list) {
            if (handler->delegate != delegate || handler->priority == priority) continue;
            handler->priority = priority;
            if (!m_locked) {
                std::stable_sort(list.begin(), list.end(),
                                 [](const Handler* a, const Handler* b) { return a->priority < b->priority; });
            }
            return;
        }
    }
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    if (!m_dispatchEvents || touches.empty() || m_locked) return;
    m_locked = true;
    std::vector<Touch*> unswallowed = touches;
    for (Touch* touch : touches) {
        for (Handler* handler : m_targeted) {
            bool claimed = false;
            if (phase == kBegan) {
                claimed = handler->delegate->onTouchBegan(touch);
                if (claimed) handler->claimed.insert(touch);
            } else if (handler->claimed.count(touch)) {
                claimed = true;
                if (phase == kMoved) {
                    handler->delegate->onTouchMoved(touch);
                } else {
                    handler->claimed.erase(touch);
                    if (phase == kEnded)
                        handler->delegate->onTouchEnded(touch);
                    else
                        handler->delegate->onTouchCancelled(touch);
                }
            }
            if (claimed && handler->swallows) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }
    if (!unswallowed.empty()) {
        for (Handler* handler : m_standard) {
            switch (phase) {
            case kBegan: handler->delegate->onTouchesBegan(unswallowed); break;
            case kMoved: handler->delegate->onTouchesMoved(unswallowed); break;
            case kEnded: handler->delegate->onTouchesEnded(unswallowed); break;
            case kCancelled: handler->delegate->onTouchesCancelled(unswallowed); break;
            }
        }
    }
    m_locked = false;
    std::vector<TouchDelegate*> toRemove;
    toRemove.swap(m_toRemove);
    std::vector<Pending> toAdd;
    toAdd.swap(m_toAdd);
    if (m_removeAllAfterDispatch) {
        m_removeAllAfterDispatch = false;
        removeAllDelegates();
    }
    for (TouchDelegate* delegate : toRemove) erase(delegate);
    for (const Pending& pending : toAdd) insert(pending);
    for (bool targeted : {true, false}) {
        std::vector<Handler*>& list = listFor(targeted);
        std::stable_sort(list.begin(), list.end(),
                         [](const Handler* a, const Handler* b) { return a->priority < b->priority; });
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(touches, kBegan); }

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(touches, kMoved); }

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(touches, kEnded); }

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(touches, kCancelled); }

} // namespace engine
