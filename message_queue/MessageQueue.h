#pragma once

#include "message_queue/CircleQueue.h"

// Queue types of a message queue set.
enum msg_queue_type : int {
    QUEUE_ANY = 0,     // peeking only: the inner queue, then type 2, then type 4
    QUEUE_INNER = 1,   // the inner queue (the application posts window messages here)
    QUEUE_AUX2 = 2,    // polled by QUEUE_ANY after the inner queue; posting needs flag bit 0
    QUEUE_CLIENT = 3,  // a thread's client posts; never polled by QUEUE_ANY
    QUEUE_AUX4 = 4,    // polled by QUEUE_ANY last; posting needs flag bit 1
    QUEUE_SERVER = 5,  // a thread's server posts; never polled by QUEUE_ANY
};

// Peek flags.
constexpr unsigned PEEK_REMOVE = 0x1;
// With PEEK_REMOVE only: copy the record into the caller's buffer instead of pointing into the queue.
constexpr unsigned PEEK_COPY = 0x10000;

// Flag bits of a message queue set.
constexpr unsigned MQ_FLAG_POST_AUX2 = 0x1;
constexpr unsigned MQ_FLAG_POST_AUX4 = 0x2;

// What a peek found. Without PEEK_COPY the call fills both fields (data points into the queue's
// buffer, unaligned); with it the caller gives its buffer and capacity and gets the length copied.
struct tagPackage {
    char* data;
    unsigned len;
};

// Five record queues under one owner, addressed by queue type. Results are queue_result codes.
class CMessageQueue {
public:
    CMessageQueue();
    // Frees only the inner buffer that InstallDefaultInner allocated; installed buffers stay the caller's.
    virtual ~CMessageQueue();

    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;

    // Peeks at (and with PEEK_REMOVE removes) the oldest record of a type, or of the polled
    // queues in order with QUEUE_ANY. `reserved` is not used.
    virtual int PeekMessageN(msg_queue_type type, tagPackage* package, unsigned reserved, unsigned flags);
    // Appends one record to the queue of a type: the append's result, or 5 for a type that does
    // not take posts (QUEUE_ANY, unknown types, and types 2 and 4 while their flag bit is clear).
    virtual int PostMessageN(msg_queue_type type, char* data, unsigned len);

    // The same peek on one given queue; 3 for a null queue.
    int PeekMessageN(CCircleQueue* queue, tagPackage* package, unsigned reserved, unsigned flags);

    // Resets the queue of types 1 to 5 onto the caller's buffer in record mode (emptying it).
    // Returns 6 whatever happened, as the interface has always done.
    int Install(msg_queue_type type, char* buffer, unsigned len);
    // Allocates `size` bytes of the set's own for the inner queue, in record mode, freeing the
    // inner buffer that an earlier call allocated. 0, or 1 when the allocation fails or `size`
    // is too small for a queue (the inner queue then stays as it was).
    int InstallDefaultInner(unsigned size);

    // flags := (flags without the `clear` bits) with the `set` bits. Returns 0.
    int ModifyFlag(unsigned set, unsigned clear);
    // The posting switches (MQ_FLAG_POST_AUX2, MQ_FLAG_POST_AUX4).
    unsigned GetFlag() const { return m_flags; }
    // The type of the queue that the last typed peek or address request looked at; -1 at first.
    int GetLeastMessageType() const { return m_leastType; }
    // The queue of types 1 to 5 (and remembers the type); null for other types.
    CCircleQueue* GetQueueAddress(msg_queue_type type);
    // The queue of types 1 to 5, leaving the least message type alone; null for other types.
    const CCircleQueue* queue_of_type(msg_queue_type type) const;
    // The text dump of the queue of types 1 to 5; other types write nothing.
    void get_descript(char* out, unsigned len, msg_queue_type type);

private:
    CCircleQueue* queue_of(int type);
    void release_own_inner();

    unsigned m_flags = MQ_FLAG_POST_AUX2 | MQ_FLAG_POST_AUX4;
    CCircleQueue m_aux2;
    CCircleQueue m_client;
    CCircleQueue m_aux4;
    CCircleQueue m_server;
    CCircleQueue m_inner;
    int m_leastType = -1;
    // The inner buffer that InstallDefaultInner allocated, freed when replaced or destroyed.
    char* m_ownInner = nullptr;
};
