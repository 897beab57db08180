#pragma once

#include "message_queue/MessageQueue.h"

#include <atomic>
#include <pthread.h>

// An opaque message record of the loop hooks; nothing in the library reads its fields.
struct CMSG;

// A worker-thread object with a framework life cycle: AfxBeginThread starts it on a new POSIX
// thread, which runs InitInstance (registering the thread), then Run when that returned 0, then
// ExitInstance (unregistering it). It owns a message queue set whose queues InstallMessageQueue
// sets up. The base class runs no message loop: a derived class supplies Run. The own queues take
// no lock; a derived class that shares them across threads coordinates in its overrides.
class CThreadBase {
public:
    CThreadBase();
    // Releases the buffers that InstallMessageQueue allocated.
    virtual ~CThreadBase();

    CThreadBase(const CThreadBase&) = delete;
    CThreadBase& operator=(const CThreadBase&) = delete;

    // Registers the calling thread with this object (add_thread); 0 even when the registry is full.
    virtual int InitInstance();
    virtual int Run() { return 0; }
    // Loop hooks for a derived class's Run, with their neutral defaults.
    virtual int PreTranslateMessage(CMSG*) { return 0; }
    virtual int PumpMessageN() { return 0; }
    virtual int OnIdle(long) { return 1; }
    virtual int IsIdleMessage(CMSG*) { return 1; }
    // Unregisters this object (remove_thread); 0.
    virtual int ExitInstance();
    // Forwards to the own queue set.
    virtual int PeekMessageN(msg_queue_type type, tagPackage* package, unsigned reserved, unsigned flags);
    // Posts to the own client queue (type 3) and server queue (type 5).
    virtual int PostClientMessageN(char* data, unsigned length);
    virtual int PostServerMessageN(char* data, unsigned length);
    // Forwards to the own queue set.
    virtual int PostMessageN(msg_queue_type type, char* data, unsigned length);
    virtual int DispatchMessageN(unsigned, unsigned, char*, unsigned) { return 0; }
    virtual int TranslateMessageN(CMSG*) { return 0; }
    virtual void stop() {}
    // Posts the 24-byte stop message (a MSG_HDR of length 24 and id MSGID_THREAD_STOP) to the own
    // inner queue through PostMessageN: 0 posted, 2 queue full, 5 no buffer installed.
    virtual int async_stop();

    // Sets up the own queue of types 1 to 5 in record mode on `buffer`, or on one of its own of
    // `size` bytes when `buffer` is null (a size of 0 means 1 MiB for the inner queue and 4 MiB
    // for the others). Returns 0; 1 when its own buffer cannot be allocated or the size is too
    // small for a queue (the queue then keeps what it had). Other types: 0, nothing done.
    int InstallMessageQueue(msg_queue_type type, unsigned size, char* buffer);
    // The own queue set's ModifyFlag.
    int SetMessageQueueFlag(unsigned set, unsigned clear);
    // Waits for the object's thread to end: the wait's result, or 0 at once when none was started.
    int join();

    // The POSIX id of the thread that runs the object; 0 until one is started.
    pthread_t thread_id() const { return m_threadId.load(std::memory_order_acquire); }
    // Stores the running thread's id; done by the thread itself as it starts.
    void set_thread_id(pthread_t id) { m_threadId.store(id, std::memory_order_release); }
    // Records the thread that AfxBeginThread created, for join(); kept apart from the id that the
    // thread stores itself, so that a join right after the start waits and a second join does not.
    void set_join_handle(pthread_t id) { m_joinHandle.store(id, std::memory_order_release); }
    // The own queue set.
    CMessageQueue& queue() { return m_queue; }

    static constexpr unsigned kDefaultInnerQueueSize = 1048576;
    static constexpr unsigned kDefaultQueueSize = 4194304;

private:
    static int owned_slot(msg_queue_type type);

    std::atomic<pthread_t> m_threadId{0};
    std::atomic<pthread_t> m_joinHandle{0};
    CMessageQueue m_queue;
    // Buffers that InstallMessageQueue allocated: inner queue, types 4, 5, 2 and 3.
    char* m_ownedBuffers[5] = {};
};

// Starts `thread` on a new joinable POSIX thread (system contention scope) running
// _AfxThreadEntry2. Returns 0 when the thread was created, else the pthread error number (the
// object then never runs); EINVAL for a null object.
int AfxBeginThread(CThreadBase* thread);
// The start routine: stores the thread id, InitInstance, Run when that returned 0, ExitInstance.
void* _AfxThreadEntry2(void* thread);
