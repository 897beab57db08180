#pragma once

#include "message_queue/ThreadLock.h"

#include <pthread.h>

class CThreadBase;

// The process's thread registry: 32 slots mapping running threads to their thread objects, so
// that any code can reach the processor of the calling thread. Writes take g_ThreadBaselock;
// reads take no lock (the slots are atomics, so a reader sees either a whole entry or none).

constexpr int kThreadRegistrySlots = 32;

extern CThreadLock g_ThreadBaselock;

// Registers the calling thread with `thread`: the slot index 0 to 31, or -1 when all are taken.
// A thread registered twice holds two slots; get_thread() finds the lower.
int add_thread(CThreadBase* thread);
// Clears the first slot holding `thread_id`; nothing when none does.
void remove_thread(pthread_t thread_id);
// Clears the first slot registered for `thread` (whichever thread registered it).
void remove_thread(CThreadBase* thread);
// The object registered for the calling thread, or null.
CThreadBase* get_thread();
