#pragma once

#include "window/WndTypes.h"

// The window layer's plain interface. Handles and results are 32-bit integers; an unregistered
// handle makes a function do nothing and return 0.

// Posts {handle, msg, wparam, lparam} to the inner queue; the handle is looked up at dispatch.
int WndPostMessage(int handle, unsigned msg, int wparam, int lparam);
void WndSendMessage(int handle, unsigned msg, int wparam, int lparam);
// Dispatches one posted message: OnWndMsg, then WndDefault when it returned 0.
int WndProc(int handle, unsigned msg, int wparam, int lparam);
int WndDefault(int handle, unsigned msg, int wparam, int lparam);
// Calls OnWndMsg on every message window in ascending handle order.
int WndNotifyAllMessageWnd(unsigned msg, int wparam, int lparam);
int WndAddToMessageWnd(int handle);

int ExtStartup();
int ExtShutdown();

// Where WndPostMessage hands its records: the application object installs its inner queue here
// when it is constructed. The sink returns the queue's result; WndPostMessage ignores it.
using InnerQueueSink = int (*)(const __INNER_MSG* msg);
void WndSetInnerQueueSink(InnerQueueSink sink);
