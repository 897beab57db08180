#include "message_queue/ThreadBase.h"

#include "message_queue/PacketHeader.h"
#include "message_queue/QueueResult.h"
#include "message_queue/ThreadHelper.h"
#include "message_queue/ThreadLog.h"
#include "message_queue/ThreadRegistry.h"

#include <cerrno>
#include <cstring>
#include <new>

CThreadBase::CThreadBase() = default;

CThreadBase::~CThreadBase() {
    for (char*& buffer : m_ownedBuffers) {
        delete[] buffer;
        buffer = nullptr;
    }
}

int CThreadBase::InitInstance() {
    add_thread(this);
    return 0;
}

int CThreadBase::ExitInstance() {
    remove_thread(this);
    return 0;
}

int CThreadBase::PeekMessageN(msg_queue_type type, tagPackage* package, unsigned reserved, unsigned flags) {
    return m_queue.PeekMessageN(type, package, reserved, flags);
}

int CThreadBase::PostClientMessageN(char* data, unsigned length) { return m_queue.PostMessageN(QUEUE_CLIENT, data, length); }

int CThreadBase::PostServerMessageN(char* data, unsigned length) { return m_queue.PostMessageN(QUEUE_SERVER, data, length); }

int CThreadBase::PostMessageN(msg_queue_type type, char* data, unsigned length) {
    return m_queue.PostMessageN(type, data, length);
}

int CThreadBase::async_stop() {
    MSG_HDR stop;
    stop.package.length = MSG_HDR::kWireSize;
    stop.header.msgid = MSGID_THREAD_STOP;
    char wire[MSG_HDR::kWireSize];
    unsigned len = 0;
    stop.encode(wire, len);
    return PostMessageN(QUEUE_INNER, wire, len);
}

int CThreadBase::owned_slot(msg_queue_type type) {
    switch (type) {
    case QUEUE_INNER: return 0;
    case QUEUE_AUX4: return 1;
    case QUEUE_SERVER: return 2;
    case QUEUE_AUX2: return 3;
    case QUEUE_CLIENT: return 4;
    default: return -1;
    }
}

int CThreadBase::InstallMessageQueue(msg_queue_type type, unsigned size, char* buffer) {
    const int slot = owned_slot(type);
    if (slot < 0) return 0;
    if (size == 0) size = type == QUEUE_INNER ? kDefaultInnerQueueSize : kDefaultQueueSize;
    char* owned = nullptr;
    if (!buffer) {
        owned = new (std::nothrow) char[size];
        if (!owned) {
            MQ_LOG_ERROR("cannot allocate %u bytes for queue %d", size, static_cast<int>(type));
            return 1;
        }
        buffer = owned;
    }
    m_queue.Install(type, buffer, size);
    if (m_queue.queue_of_type(type)->buffer() != buffer) {
        // Too small for a queue: refused, and the queue keeps what it had.
        delete[] owned;
        return 1;
    }
    if (m_ownedBuffers[slot] != buffer) {
        delete[] m_ownedBuffers[slot];
        m_ownedBuffers[slot] = owned;
    }
    return 0;
}

int CThreadBase::SetMessageQueueFlag(unsigned set, unsigned clear) { return m_queue.ModifyFlag(set, clear); }

int CThreadBase::join() {
    const pthread_t id = m_joinHandle.exchange(0, std::memory_order_acq_rel);
    if (id == 0) return 0;
    return pthread_join(id, nullptr);
}

void* _AfxThreadEntry2(void* object) {
    CThreadBase* thread = static_cast<CThreadBase*>(object);
    if (!thread) return nullptr;
    thread->set_thread_id(CThreadHelper::get_thread_id());
    if (thread->InitInstance() == 0) thread->Run();
    thread->ExitInstance();
    return nullptr;
}

int AfxBeginThread(CThreadBase* thread) {
    // Nothing could join a thread started for no object.
    if (!thread) return EINVAL;
    pthread_attr_t attributes;
    int result = pthread_attr_init(&attributes);
    if (result != 0) {
        MQ_LOG_ERROR("pthread_attr_init failed: %s", std::strerror(result));
        return result;
    }
    result = pthread_attr_setscope(&attributes, PTHREAD_SCOPE_SYSTEM);
    if (result == 0) result = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_JOINABLE);
    pthread_t id = 0;
    if (result == 0) result = pthread_create(&id, &attributes, _AfxThreadEntry2, thread);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        MQ_LOG_ERROR("cannot start a thread: %s", std::strerror(result));
        return result;
    }
    thread->set_join_handle(id);
    return 0;
}
