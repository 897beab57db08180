#include "window/InnerQueuePump.h"

#include "message_queue/MessageQueue.h"
#include "message_queue/QueueResult.h"
#include "window/WndExports.h"

#include <cstring>

int WndPostToInnerQueue(CMessageQueue* queue, const __INNER_MSG* msg) {
    if (!queue || !msg) return QUEUE_NO_BUFFER;
    return queue->PostMessageN(QUEUE_INNER, const_cast<char*>(reinterpret_cast<const char*>(msg)), sizeof *msg);
}

int WndPumpOneMessage(CMessageQueue* queue) {
    if (!queue) return 0;
    tagPackage package{};
    if (queue->PeekMessageN(QUEUE_ANY, &package, 0, 0) != QUEUE_DONE) return 0;
    CCircleQueue* source = queue->GetQueueAddress(static_cast<msg_queue_type>(queue->GetLeastMessageType()));
    // The read count tells whether anything (a nested pump) removed records while the handler ran.
    const long reads_before = source->get_long(CCircleQueue::HDR_READ_COUNT);
    if (package.len == sizeof(__INNER_MSG)) {
        __INNER_MSG msg;
        std::memcpy(&msg, package.data, sizeof msg);
        WndProc(msg.handle, static_cast<unsigned>(msg.msg), msg.wparam, msg.lparam);
    }
    if (source->get_long(CCircleQueue::HDR_READ_COUNT) == reads_before) source->pop();
    return 0;
}
