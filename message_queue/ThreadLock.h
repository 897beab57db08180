#pragma once

#include <pthread.h>

// One POSIX mutex with default attributes. Lock and Unlock return the pthread result (0 done).
// The destructor does nothing, so a lock that lives until process exit can still be taken by
// threads that outlast static destruction.
class CThreadLock {
public:
    CThreadLock();
    ~CThreadLock() {}

    CThreadLock(const CThreadLock&) = delete;
    CThreadLock& operator=(const CThreadLock&) = delete;

    int Lock();
    int Unlock();
    // The result of initialising the mutex: 0, or the pthread error number.
    int init_result() const { return m_initResult; }

private:
    pthread_mutex_t m_mutex;
    int m_initResult;
};
