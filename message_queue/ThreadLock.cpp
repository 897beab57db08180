/*
 * Passes the pthread mutex results back unchanged, keeping the initialisation's for init_result.
 */
#include "message_queue/ThreadLock.h"

CThreadLock::CThreadLock() : m_initResult(pthread_mutex_init(&m_mutex, nullptr)) {}

int CThreadLock::Lock() { return pthread_mutex_lock(&m_mutex); }

int CThreadLock::Unlock() { return pthread_mutex_unlock(&m_mutex); }
