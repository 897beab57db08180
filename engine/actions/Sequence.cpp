#include "engine/actions/Sequence.h"

#include "engine/actions/ExtraAction.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

#include <vector>

namespace engine {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return nullptr;
    auto* sequence = new Sequence();
    sequence->initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    sequence->m_actions[0] = first;
    sequence->m_actions[1] = second;
    sequence->autorelease();
    return sequence;
}

template <class Iterator>
Sequence* Sequence::createFromRange(Iterator begin, Iterator end) {
    if (begin == end) return nullptr;
    FiniteTimeAction* chain = *begin;
    if (!chain) {
        log("Sequence: null action in the list");
        return nullptr;
    }
    Iterator it = begin;
    ++it;
    if (it == end) return createWithTwoActions(chain, ExtraAction::create());
    for (; it != end; ++it) {
        if (!*it) {
            log("Sequence: null action in the list");
            return nullptr;
        }
        chain = createWithTwoActions(chain, *it);
    }
    return static_cast<Sequence*>(chain);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createFromRange(actions.begin(), actions.end());
}

Sequence* Sequence::create(Array* actions) {
    if (!actions) return nullptr;
    std::vector<FiniteTimeAction*> list;
    list.reserve(actions->count());
    for (Ref* item : *actions) {
        auto* action = dynamic_cast<FiniteTimeAction*>(item);
        if (!action) {
            log("Sequence: array entry %zu is not a finite-time action", list.size());
            return nullptr;
        }
        list.push_back(action);
    }
    return createFromRange(list.begin(), list.end());
}

Sequence::~Sequence() {
    safeRelease(m_actions[0]);
    safeRelease(m_actions[1]);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_split = m_duration > 0 ? m_actions[0]->getDuration() / m_duration : 1;
    m_last = -1;
}

void Sequence::stop() {
    if (m_last != -1) m_actions[m_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    int found;
    float localT;
    if (t < m_split) {
        found = 0;
        localT = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        localT = m_split >= 1 ? 1 : (t - m_split) / (1 - m_split);
    }
    if (found == 1) {
        // The first action ends before the second starts, even when a long frame skips past it.
        if (m_last == -1) {
            m_actions[0]->startWithTarget(m_target);
            m_actions[0]->update(1);
            m_actions[0]->stop();
        } else if (m_last == 0) {
            m_actions[0]->update(1);
            m_actions[0]->stop();
        }
    }
    // An instant second action runs once, not again on later updates.
    if (found == m_last && m_actions[found]->isDone()) return;
    if (found != m_last) m_actions[found]->startWithTarget(m_target);
    m_actions[found]->update(localT);
    m_last = found;
}

} // namespace engine
