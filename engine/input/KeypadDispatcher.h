#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate;
class Ref;

// Hands key codes to every registered key delegate in the order they registered. A delegate that
// is an engine object is retained while registered. Removals and additions asked for while a key
// is being dispatched are carried out after the walk, removals first.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    // Immediate forms, whatever the dispatch state; a delegate is registered at most once.
    void forceAddDelegate(KeypadDelegate* delegate);
    void forceRemoveDelegate(KeypadDelegate* delegate);

    // Walks the delegates for `code`: 1 back, 2 menu, 3 and 4 enter, 5 to 8 arrow with the code;
    // other codes call nothing. Returns true.
    bool dispatchKeypadMSG(int code);

    std::size_t delegateCount() const { return m_delegates.size(); }
    bool isRegistered(const KeypadDelegate* delegate) const;

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* object; // the delegate as an engine object, retained; null when it is none
    };

    std::vector<Entry> m_delegates;
    bool m_dispatching = false;
    std::vector<KeypadDelegate*> m_toAdd;
    std::vector<KeypadDelegate*> m_toRemove;
};

} // namespace engine
