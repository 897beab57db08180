#include "window/HandleDelegate.h"
#include "window/Wnd.h"
#include "window/WndExports.h"
#include "window/WndTimerManager.h"

int SetTimer(int handle, unsigned id, unsigned elapse_ms, timer_callback callback) {
    if (Wnd* wnd = Wnd::FromHandle(handle)) wnd->SetTimer(id, elapse_ms, callback);
    return 0;
}

int KillTimer(int handle, unsigned id) {
    if (Wnd* wnd = Wnd::FromHandle(handle)) wnd->KillTimer(id);
    return 0;
}

void WndTimerManagerUpdate() { WndTimerManager::shareTimerManager()->update(); }

int adjust_time(int t) { return WndTimerManager::shareTimerManager()->adjust(t); }

const struct timeval* get_cache_time() { return WndTimerManager::shareTimerManager()->cache_time(); }
