#include "window/Wnd.h"

#include "window/HandleDelegate.h"
#include "window/WndExports.h"
#include "window/WndTimerManager.h"

Wnd::Wnd() : m_handle(handle_delegate::instance()->create_handle(this)) {}

Wnd::~Wnd() {
    // After ExtShutdown a fresh table may have given this handle to a newer window: release it,
    // and with it the timers, only while it still names this window.
    handle_delegate* table = handle_delegate::instance();
    if (table->from_handle(m_handle) == this) table->destroy_handle(m_handle);
}

int Wnd::OnWndMsg(unsigned msg, int wparam, int lparam) {
    (void)msg;
    (void)wparam;
    (void)lparam;
    return 0;
}

int Wnd::SendMessage(unsigned msg, int wparam, int lparam) {
    OnWndMsg(msg, wparam, lparam);
    return 0;
}

int Wnd::PostMessage(unsigned msg, int wparam, int lparam) {
    WndPostMessage(m_handle, msg, wparam, lparam);
    return 0;
}

Wnd* Wnd::GetParentFrame() const {
    Wnd* p = GetParentWnd();
    while (p && !(p->GetStyle() & WNDSTYLE_FRAME)) p = p->GetParentWnd();
    return p;
}

void Wnd::SendParentFrameMessage(unsigned msg, int wparam, int lparam) {
    if (Wnd* frame = GetParentFrame()) frame->SendMessage(msg, wparam, lparam);
}

int Wnd::SetTimer(unsigned id, unsigned elapse_ms, timer_callback callback) {
    WndTimerManager::shareTimerManager()->add_timer(m_handle, id, elapse_ms, callback);
    return 0;
}

int Wnd::KillTimer(unsigned id) {
    WndTimerManager::shareTimerManager()->remove_timer(m_handle, id);
    return 0;
}

int Wnd::AddToMessageWnd() { return WndAddToMessageWnd(m_handle); }

Wnd* Wnd::FromHandle(int handle) { return handle_delegate::instance()->from_handle(handle); }
