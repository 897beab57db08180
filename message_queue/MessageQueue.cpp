/*
 * Routes records by numeric type to five queues and reads them back, from one queue or by polling
 * several in turn. A queue gets its buffer through Install or InstallDefaultInner; posting then
 * appends to it, and the typed peek picks a queue and passes it to the queue-level peek.
 * m_leastType remembers the queue last looked at, and m_flags gates posting to two of the types.
 */
#include "message_queue/MessageQueue.h"

#include "message_queue/QueueResult.h"

#include <new>

CMessageQueue::CMessageQueue() = default;

CMessageQueue::~CMessageQueue() { release_own_inner(); }

void CMessageQueue::release_own_inner() {
    delete[] m_ownInner;
    m_ownInner = nullptr;
}

CCircleQueue* CMessageQueue::queue_of(int type) {
    switch (type) {
    case QUEUE_INNER: return &m_inner;
    case QUEUE_AUX2: return &m_aux2;
    case QUEUE_CLIENT: return &m_client;
    case QUEUE_AUX4: return &m_aux4;
    case QUEUE_SERVER: return &m_server;
    default: return nullptr;
    }
}

int CMessageQueue::Install(msg_queue_type type, char* buffer, unsigned len) {
    CCircleQueue* queue = queue_of(type);
    if (!queue) return QUEUE_INSTALLED;
    queue->reset(buffer, len, CCircleQueue::kFlagRecordMode);
    // A refusal shows only in the queue not pointing at the new buffer. Returning here keeps the
    // set's own inner buffer alive while the inner queue may still use it.
    if (!buffer || queue->buffer() != buffer) return QUEUE_INSTALLED;  // refused: the queue keeps what it had
    // The caller's buffer now serves the inner queue: the set's own one is no longer in use.
    if (type == QUEUE_INNER && m_ownInner && m_ownInner != buffer) release_own_inner();
    return QUEUE_INSTALLED;
}

int CMessageQueue::InstallDefaultInner(unsigned size) {
    char* buffer = new (std::nothrow) char[size];
    if (!buffer) return QUEUE_BAD_ARGUMENT;
    m_inner.reset(buffer, size, CCircleQueue::kFlagRecordMode);
    if (m_inner.buffer() != buffer) {
        delete[] buffer;
        return QUEUE_BAD_ARGUMENT;
    }
    // The old buffer is freed only once the queue points at the new one; freed earlier, it would
    // leave the queue on released memory whenever reset refused the size.
    release_own_inner();
    m_ownInner = buffer;
    return QUEUE_DONE;
}

int CMessageQueue::PostMessageN(msg_queue_type type, char* data, unsigned len) {
    switch (type) {
    case QUEUE_INNER: return m_inner.append(data, len);
    case QUEUE_CLIENT: return m_client.append(data, len);
    case QUEUE_SERVER: return m_server.append(data, len);
    case QUEUE_AUX2: return (m_flags & MQ_FLAG_POST_AUX2) ? m_aux2.append(data, len) : QUEUE_NO_BUFFER;
    case QUEUE_AUX4: return (m_flags & MQ_FLAG_POST_AUX4) ? m_aux4.append(data, len) : QUEUE_NO_BUFFER;
    default: return QUEUE_NO_BUFFER;
    }
}

int CMessageQueue::PeekMessageN(CCircleQueue* queue, tagPackage* package, unsigned reserved, unsigned flags) {
    (void)reserved;
    if (!queue || !package) return QUEUE_EMPTY;
    // PEEK_COPY counts only together with PEEK_REMOVE: flags 0x10000 alone end up here, and
    // package->data is replaced by a pointer into the queue.
    if (!(flags & PEEK_REMOVE)) {
        package->data = queue->get(package->len);
        return package->data ? QUEUE_DONE : QUEUE_EMPTY;
    }
    if (!(flags & PEEK_COPY)) {
        package->data = queue->get(package->len);
        if (!package->data) return QUEUE_EMPTY;
        // The data stays readable in the buffer until a later append reuses its space.
        queue->pop();
        return QUEUE_DONE;
    }
    return queue->pop(package->data, package->len);
}

int CMessageQueue::PeekMessageN(msg_queue_type type, tagPackage* package, unsigned reserved, unsigned flags) {
    if (type == QUEUE_ANY) {
        m_leastType = QUEUE_INNER;
        int r = PeekMessageN(&m_inner, package, reserved, flags);
        // Only QUEUE_EMPTY moves the poll on; another code, such as QUEUE_CUT, ends it with
        // m_leastType naming the queue that answered. With all three empty it ends as QUEUE_AUX4.
        if (r != QUEUE_EMPTY) return r;
        m_leastType = QUEUE_AUX2;
        r = PeekMessageN(&m_aux2, package, reserved, flags);
        if (r != QUEUE_EMPTY) return r;
        r = PeekMessageN(&m_aux4, package, reserved, flags);
        m_leastType = QUEUE_AUX4;
        return r;
    }
    CCircleQueue* queue = queue_of(type);
    if (!queue) return QUEUE_NO_BUFFER;
    m_leastType = type;
    return PeekMessageN(queue, package, reserved, flags);
}

int CMessageQueue::ModifyFlag(unsigned set, unsigned clear) {
    // Clearing comes first, so a bit in both masks ends up set: flags 3 with set 1 and clear 3
    // give 1.
    m_flags = (m_flags & ~clear) | set;
    return QUEUE_DONE;
}

CCircleQueue* CMessageQueue::GetQueueAddress(msg_queue_type type) {
    CCircleQueue* queue = queue_of(type);
    if (queue) m_leastType = type;
    return queue;
}

const CCircleQueue* CMessageQueue::queue_of_type(msg_queue_type type) const {
    return const_cast<CMessageQueue*>(this)->queue_of(type);
}

void CMessageQueue::get_descript(char* out, unsigned len, msg_queue_type type) {
    if (CCircleQueue* queue = queue_of(type)) queue->get_queue_descript(out, len);
}
