#pragma once

#include <deque>
#include <map>

class Wnd;

// The handle table: hands out window handles 1 to 65,534 and maps them to their windows. It never
// owns a window. Handles are taken from the front of the free list and returned to its back, so a
// released handle comes round again only after every other free handle has been given out.
// The free list starts as 1 to 65,534 in order and returned handles only ever join its back, so
// it is kept as the next handle never given out plus the queue of returned ones: a fresh table
// costs nothing to build.
class handle_delegate {
public:
    static constexpr int kFirstHandle = 1;
    static constexpr int kLastHandle = 65534;

    static handle_delegate* instance();
    // Deletes the table (not the windows); the next instance() builds a fresh, full one.
    static void destroy();

    // The front handle mapped to `wnd`, or 0 when none is free.
    int create_handle(Wnd* wnd);
    // Releases `handle` (and the window's timers); returns the window it named, or null.
    Wnd* destroy_handle(int handle);
    Wnd* from_handle(int handle) const;

    // Registers a window for broadcasts; nothing when unregistered or already registered.
    void add_message_wnd(int handle);
    // The lowest message-window handle above `handle`, or 0 when none.
    int next_message_wnd(int handle) const;
    bool is_message_wnd(int handle) const { return m_messageWindows.count(handle) != 0; }

private:
    handle_delegate();
    int m_nextUnused = kFirstHandle; // the front of the free list while it is <= kLastHandle
    std::deque<int> m_returned;      // the rest of the free list: released handles, in order
    std::map<int, Wnd*> m_windows;
    std::map<int, Wnd*> m_messageWindows;
};
