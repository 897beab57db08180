#pragma once

#include "window/WndTypes.h"

#include <sys/time.h>

// The window layer's plain interface. Handles and results are 32-bit integers; an unregistered
// handle makes a function do nothing and return 0.

// Posts {handle, msg, wparam, lparam} to the inner queue; the handle is looked up at dispatch.
int WndPostMessage(int handle, unsigned msg, int wparam, int lparam);
// The window's SendMessage (its OnWndMsg at once, no default processing).
void WndSendMessage(int handle, unsigned msg, int wparam, int lparam);
// Dispatches one posted message: OnWndMsg, then WndDefault when it returned 0.
int WndProc(int handle, unsigned msg, int wparam, int lparam);
// Default processing: WNDMSG_SHOW shows (wparam non-zero) or hides the window; other ids nothing.
int WndDefault(int handle, unsigned msg, int wparam, int lparam);
// Calls OnWndMsg on every message window in ascending handle order.
int WndNotifyAllMessageWnd(unsigned msg, int wparam, int lparam);
// Registers a window for broadcasts; nothing when unregistered or registered already.
int WndAddToMessageWnd(int handle);

// Timers of the window of `handle` (Wnd::SetTimer, Wnd::KillTimer); nothing for an unregistered
// handle. Both return 0.
int SetTimer(int handle, unsigned id, unsigned elapse_ms, timer_callback callback);
int KillTimer(int handle, unsigned id);
// The timers' per-frame step (WndTimerManager::update); the renderer's frame callback calls it.
void WndTimerManagerUpdate();
// Sets the timers' clock to read `t` seconds at the last update; returns the offset in seconds.
int adjust_time(int t);
// The timers' clock as read at the last update.
const struct timeval* get_cache_time();

// The window layer's start-up hook, called first by the application object; it creates nothing
// (the handle table and the timer manager come on first use). Returns 0.
int ExtStartup();
// Drops the processor settings, the timer manager and the handle table, in that order; windows
// constructed before it are no longer registered. Exported for the host. Returns 0.
int ExtShutdown();

// Where WndPostMessage hands its records: the application object installs its inner queue here
// when it is constructed. The sink returns the queue's result; WndPostMessage ignores it.
using InnerQueueSink = int (*)(const __INNER_MSG* msg);
void WndSetInnerQueueSink(InnerQueueSink sink);
