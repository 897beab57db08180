#pragma once

// Result codes of the record queues, the message queue set and the thread objects' queue calls.
// The library reports every outcome with one of these and never throws.
enum queue_result : int {
    QUEUE_DONE = 0,
    QUEUE_BAD_ARGUMENT = 1,  // bad argument, wrong mode, or a stream-mode queue that repaired itself
    QUEUE_FULL = 2,          // no room for the record
    QUEUE_EMPTY = 3,         // empty, or nothing found
    QUEUE_CUT = 4,           // the record filled the caller's buffer: as much as fits was copied, and it was removed
    QUEUE_NO_BUFFER = 5,     // no buffer installed, or a queue type that is not allowed
    QUEUE_INSTALLED = 6,     // what CMessageQueue::Install returns, whatever it did
};
