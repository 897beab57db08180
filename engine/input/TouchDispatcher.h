#pragma once

#include "engine/render/TouchSink.h"

#include <set>
#include <vector>

namespace engine {

class Ref;
class Touch;
class TouchDelegate;

// Hands the GL view's touches to the registered delegates: targeted ones first, by priority
// (lower values first; equal priorities in the order added), then standard ones with the touches
// that no swallowing targeted delegate claimed. A delegate that is an engine object is retained
// while registered. Registrations and removals made during a dispatch take effect after it.
class TouchDispatcher : public TouchSink {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher() override;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A delegate registered already (in either list) is left as it is.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(TouchDelegate* delegate) const;
    // While false, touches are dropped.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;

private:
    enum Phase { kBegan, kMoved, kEnded, kCancelled };
    struct Handler {
        TouchDelegate* delegate;
        Ref* object; // the delegate as an engine object, retained; null when it is none
        int priority;
        bool targeted;
        bool swallows;
        std::set<Touch*> claimed;
    };
    struct Pending {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
    };

    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void insert(const Pending& pending);
    void erase(TouchDelegate* delegate);
    std::vector<Handler*>& listFor(bool targeted) { return targeted ? m_targeted : m_standard; }

    std::vector<Handler*> m_targeted;
    std::vector<Handler*> m_standard;
    bool m_locked = false;
    bool m_dispatchEvents = true;
    bool m_removeAllAfterDispatch = false;
    std::vector<Pending> m_toAdd;
    std::vector<TouchDelegate*> m_toRemove;
};

} // namespace engine
