#include "message_queue/ThreadRegistry.h"

#include "message_queue/ThreadHelper.h"

#include <atomic>

CThreadLock g_ThreadBaselock;

namespace {
// 0 marks a free slot. An entry's object is stored before its id and cleared after it, so a
// reader that finds an id finds its object.
std::atomic<pthread_t> s_pid[kThreadRegistrySlots];
std::atomic<CThreadBase*> g_process[kThreadRegistrySlots];

// Clears slot i when, under the lock, it still holds what the unlocked scan found there.
bool clear_slot_if(int i, pthread_t id, CThreadBase* thread) {
    g_ThreadBaselock.Lock();
    const pthread_t found_id = s_pid[i].load(std::memory_order_relaxed);
    const bool same = found_id != 0 && (id == 0 || found_id == id) &&
                      (thread == nullptr || g_process[i].load(std::memory_order_relaxed) == thread);
    if (same) {
        s_pid[i].store(0, std::memory_order_release);
        g_process[i].store(nullptr, std::memory_order_release);
    }
    g_ThreadBaselock.Unlock();
    return same;
}
} // namespace

int add_thread(CThreadBase* thread) {
    const pthread_t id = CThreadHelper::get_thread_id();
    for (int i = 0; i < kThreadRegistrySlots; ++i) {
        if (s_pid[i].load(std::memory_order_acquire) != 0) continue;
        g_ThreadBaselock.Lock();
        // Tested again under the lock: another thread may have taken the slot meanwhile.
        const bool free = s_pid[i].load(std::memory_order_relaxed) == 0;
        if (free) {
            g_process[i].store(thread, std::memory_order_release);
            s_pid[i].store(id, std::memory_order_release);
        }
        g_ThreadBaselock.Unlock();
        if (free) return i;
    }
    return -1;
}

void remove_thread(pthread_t thread_id) {
    if (thread_id == 0) return;
    for (int i = 0; i < kThreadRegistrySlots; ++i) {
        if (s_pid[i].load(std::memory_order_acquire) == thread_id && clear_slot_if(i, thread_id, nullptr)) return;
    }
}

void remove_thread(CThreadBase* thread) {
    if (!thread) return;
    for (int i = 0; i < kThreadRegistrySlots; ++i) {
        if (g_process[i].load(std::memory_order_acquire) == thread && clear_slot_if(i, 0, thread)) return;
    }
}

CThreadBase* get_thread() {
    const pthread_t id = CThreadHelper::get_thread_id();
    for (int i = 0; i < kThreadRegistrySlots; ++i) {
        if (s_pid[i].load(std::memory_order_acquire) == id) return g_process[i].load(std::memory_order_acquire);
    }
    return nullptr;
}
