#pragma once

#include <pthread.h>

class CThreadHelper {
public:
    // The calling thread's POSIX id (never 0 for a running thread).
    static pthread_t get_thread_id() { return pthread_self(); }
};
