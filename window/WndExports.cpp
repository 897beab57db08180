#include "window/WndExports.h"

#include "message_queue/ProcessorSettings.h"
#include "window/HandleDelegate.h"
#include "window/Wnd.h"
#include "window/WndTimerManager.h"

namespace {
InnerQueueSink g_innerQueueSink = nullptr;

int ext_startup(int) { return 0; }

int ext_shutdown() {
    handle_delegate::destroy();
    return 0;
}
} // namespace

void WndSetInnerQueueSink(InnerQueueSink sink) { g_innerQueueSink = sink; }

int WndPostMessage(int handle, unsigned msg, int wparam, int lparam) {
    __INNER_MSG record{handle, static_cast<int32_t>(msg), wparam, lparam};
    // With no application object there is no inner queue, and the post is dropped.
    if (g_innerQueueSink) g_innerQueueSink(&record);
    return 0;
}

void WndSendMessage(int handle, unsigned msg, int wparam, int lparam) {
    if (Wnd* wnd = Wnd::FromHandle(handle)) wnd->SendMessage(msg, wparam, lparam);
}

int WndProc(int handle, unsigned msg, int wparam, int lparam) {
    Wnd* wnd = Wnd::FromHandle(handle);
    if (!wnd) return 0;
    int r = wnd->OnWndMsg(msg, wparam, lparam);
    if (r == 0) {
        WndDefault(handle, msg, wparam, lparam);
        return 0;
    }
    return r;
}

int WndDefault(int handle, unsigned msg, int wparam, int lparam) {
    (void)lparam;
    if (msg != WNDMSG_SHOW) return 0;
    if (Wnd* wnd = Wnd::FromHandle(handle)) wnd->OnDefaultShow(wparam != 0);
    return 0;
}

int WndNotifyAllMessageWnd(unsigned msg, int wparam, int lparam) {
    // Handlers may destroy windows, change the set or even shut the window layer down (which
    // deletes the table): look up the table and the next handle afresh each time.
    for (int h = handle_delegate::instance()->next_message_wnd(0); h != 0;
         h = handle_delegate::instance()->next_message_wnd(h)) {
        if (Wnd* wnd = handle_delegate::instance()->from_handle(h)) wnd->OnWndMsg(msg, wparam, lparam);
    }
    return 0;
}

int WndAddToMessageWnd(int handle) {
    handle_delegate::instance()->add_message_wnd(handle);
    return 0;
}

int ExtStartup() { return ext_startup(0); }

int ExtShutdown() {
    CProcessorSettings::shutDown();
    WndTimerManager::destroy();
    ext_shutdown();
    return 0;
}
