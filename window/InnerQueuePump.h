#pragma once

#include "window/WndTypes.h"

class CMessageQueue;

// The inner queue's two ends, as the application object uses them: posting a window message, and
// the per-frame pump that dispatches at most one.

// Appends the 16-byte record to the inner queue: 0, or 2 when the queue is full (5 without one).
int WndPostToInnerQueue(CMessageQueue* queue, const __INNER_MSG* msg);

// Dispatches the oldest posted message, if any, through WndProc. The record stays queued while
// its handler runs, so messages that the handler posts go behind it; it is copied out first
// (records are not aligned) and removed afterwards, from the queue it came from and only if it
// is still there. A record that is not 16 bytes long is removed undelivered. Returns 0.
int WndPumpOneMessage(CMessageQueue* queue);
