#include "window/HandleDelegate.h"

#include "window/WndTimerManager.h"

namespace {
handle_delegate* g_table = nullptr;
}

handle_delegate* handle_delegate::instance() {
    if (!g_table) g_table = new handle_delegate();
    return g_table;
}

void handle_delegate::destroy() {
    delete g_table;
    g_table = nullptr;
}

handle_delegate::handle_delegate() = default;

int handle_delegate::create_handle(Wnd* wnd) {
    int handle = 0;
    if (m_nextUnused <= kLastHandle) {
        handle = m_nextUnused++;
    } else if (!m_returned.empty()) {
        handle = m_returned.front();
        m_returned.pop_front();
    } else {
        return 0;
    }
    m_windows[handle] = wnd;
    return handle;
}

Wnd* handle_delegate::destroy_handle(int handle) {
    auto it = m_windows.find(handle);
    if (it == m_windows.end()) return nullptr;
    Wnd* wnd = it->second;
    m_windows.erase(it);
    m_messageWindows.erase(handle);
    m_returned.push_back(handle);
    // A window's timers die with its handle.
    WndTimerManager::shareTimerManager()->remove_timer(handle);
    return wnd;
}

Wnd* handle_delegate::from_handle(int handle) const {
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : it->second;
}

void handle_delegate::add_message_wnd(int handle) {
    auto it = m_windows.find(handle);
    if (it == m_windows.end()) return;
    m_messageWindows.emplace(handle, it->second);
}

int handle_delegate::next_message_wnd(int handle) const {
    auto it = m_messageWindows.upper_bound(handle);
    return it == m_messageWindows.end() ? 0 : it->first;
}
