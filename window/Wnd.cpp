#include "window/Wnd.h"

#include "window/HandleDelegate.h"
#include "window/WndExports.h"

Wnd::Wnd() : m_handle(handle_delegate::instance()->create_handle(this)) {}

Wnd::~Wnd() { handle_delegate::instance()->destroy_handle(m_handle); }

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

int Wnd::AddToMessageWnd() { return WndAddToMessageWnd(m_handle); }

Wnd* Wnd::FromHandle(int handle) { return handle_delegate::instance()->from_handle(handle); }
