#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>

namespace engine {

class Array;

// Runs two actions one after the other; longer sequences are sequences of sequences.
class Sequence : public ActionInterval {
public:
    // Null when either action is null.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // The actions in order. One action is paired with an empty action; an empty list, a null
    // entry or an entry that is not a finite-time action gives null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // The same from an engine array of actions.
    static Sequence* create(Array* actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The first (0) or second (1) action.
    FiniteTimeAction* getAction(int index) const { return m_actions[index == 0 ? 0 : 1]; }

private:
    Sequence() = default;
    template <class Iterator>
    static Sequence* createFromRange(Iterator begin, Iterator end);

    FiniteTimeAction* m_actions[2] = {nullptr, nullptr};
    // Fraction of the duration taken by the first action.
    float m_split = 0;
    // The action that ran last: -1 none yet, 0 the first, 1 the second.
    int m_last = -1;
};

} // namespace engine
