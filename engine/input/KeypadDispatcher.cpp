#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/input/KeypadDelegate.h"

#include <algorithm>

namespace engine {

KeypadDispatcher::~KeypadDispatcher() {
    for (Entry& entry : m_delegates) {
        if (entry.object) entry.object->release();
    }
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(m_delegates.begin(), m_delegates.end(),
                       [delegate](const Entry& e) { return e.delegate == delegate; });
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_dispatching)
        m_toAdd.push_back(delegate);
    else
        forceAddDelegate(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_dispatching)
        m_toRemove.push_back(delegate);
    else
        forceRemoveDelegate(delegate);
}

void KeypadDispatcher::forceAddDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    Entry entry{delegate, dynamic_cast<Ref*>(delegate)};
    if (entry.object) entry.object->retain();
    m_delegates.push_back(entry);
}

void KeypadDispatcher::forceRemoveDelegate(KeypadDelegate* delegate) {
    auto found = std::find_if(m_delegates.begin(), m_delegates.end(),
                              [delegate](const Entry& e) { return e.delegate == delegate; });
    if (found == m_delegates.end()) return;
    Ref* object = found->object;
    m_delegates.erase(found);
    if (object) object->release();
}

} // namespace engine
