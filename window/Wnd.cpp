#include "window/Wnd.h"

#include "window/HandleDelegate.h"
#include "window/WndExports.h"
#include "window/WndTimerManager.h"

Wnd::Wnd() : m_handle(handle_delegate::instance()->create_handle(this)) {}

Wnd::~Wnd() {
    // After ExtShutdown a fresh table may have given this handle to a newer window: release it,
    // and with it the timers, only while it still names this window.
    if (IsRegistered()) handle_delegate::instance()->destroy_handle(m_handle);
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

bool Wnd::IsRegistered() const { return m_handle != 0 && FromHandle(m_handle) == this; }

// Only a registered window owns timers, as only its destruction removes them: a window that got no
// handle (0), or whose handle a fresh table has since given to another window, would leave timers
// that outlive it or land among the other window's.
int Wnd::SetTimer(unsigned id, unsigned elapse_ms, timer_callback callback) {
    if (IsRegistered()) WndTimerManager::shareTimerManager()->add_timer(m_handle, id, elapse_ms, callback);
    return 0;
}

int Wnd::KillTimer(unsigned id) {
    if (IsRegistered()) WndTimerManager::shareTimerManager()->remove_timer(m_handle, id);
    return 0;
}

int Wnd::AddToMessageWnd() { return WndAddToMessageWnd(m_handle); }

Wnd* Wnd::FromHandle(int handle) { return handle_delegate::instance()->from_handle(handle); }
