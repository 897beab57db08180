// The message queue set over record queues attached to buffers from outside: each of the five
// queue types gets a buffer whose header the input gives, then peeks (typed and polled, pointing
// into the queue or copied out), posts, flag changes, dumps and an inner queue of the set's own
// run in an order the input chooses.
//
// Input: for each queue type 1 to 5, a buffer length and its bytes; then the operations.
#include "FuzzSupport.h"

#include "message_queue/CircleQueue.h"
#include "message_queue/MessageQueue.h"
#include "message_queue/QueueResult.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    CMessageQueue set;
    std::vector<std::unique_ptr<char[]>> buffers;
    for (int type = QUEUE_INNER; type <= QUEUE_SERVER; ++type) {
        const std::vector<char> bytes = input.ConsumeBytes<char>(input.ConsumeIntegralInRange<std::size_t>(0, 2048));
        // Exactly the buffer's size, so that any access past it is caught.
        buffers.emplace_back(new char[std::max<std::size_t>(bytes.size(), 1)]);
        if (!bytes.empty()) std::memcpy(buffers.back().get(), bytes.data(), bytes.size());
        CCircleQueue* queue = set.GetQueueAddress(static_cast<msg_queue_type>(type));
        FUZZ_CHECK(queue != nullptr);
        queue->attach(buffers.back().get(), static_cast<unsigned>(bytes.size()));
    }

    std::vector<char> copy(70000);
    for (int step = 0; step < 256 && input.remaining_bytes() > 0; ++step) {
        const auto type = static_cast<msg_queue_type>(input.ConsumeIntegralInRange(-1, 7));
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1: {
            static const unsigned kFlags[] = {0, PEEK_REMOVE, PEEK_REMOVE | PEEK_COPY, PEEK_COPY};
            const unsigned flags = kFlags[input.ConsumeIntegralInRange(0, 3)];
            tagPackage package{};
            if (flags == (PEEK_REMOVE | PEEK_COPY)) {
                package.data = copy.data();
                package.len = input.ConsumeIntegralInRange<unsigned>(0, static_cast<unsigned>(copy.size()));
            }
            const unsigned capacity = package.len;
            const int result = set.PeekMessageN(type, &package, 0, flags);
            if (result == QUEUE_DONE || result == QUEUE_CUT) {
                FUZZ_CHECK(package.data != nullptr);
                if (flags == (PEEK_REMOVE | PEEK_COPY)) FUZZ_CHECK(package.len <= capacity);
                // Every byte of what the peek found can be read.
                unsigned sum = 0;
                for (unsigned i = 0; i < package.len; ++i) sum += static_cast<unsigned char>(package.data[i]);
                (void)sum;
            }
            break;
        }
        case 2: {
            std::string record = input.ConsumeRandomLengthString(input.ConsumeBool() ? 70000 : 64);
            set.PostMessageN(type, record.data(), static_cast<unsigned>(record.size()));
            break;
        }
        case 3: {
            const unsigned on = input.ConsumeIntegral<unsigned>();
            set.ModifyFlag(on, input.ConsumeIntegral<unsigned>());
            break;
        }
        case 4: {
            std::vector<char> text(input.ConsumeIntegralInRange<std::size_t>(1, 2048));
            set.get_descript(text.data(), static_cast<unsigned>(text.size()), type);
            break;
        }
        case 5: set.InstallDefaultInner(input.ConsumeIntegralInRange<unsigned>(0, 4096)); break;
        default: {
            CCircleQueue* queue = set.GetQueueAddress(type);
            FUZZ_CHECK((queue != nullptr) == (type >= QUEUE_INNER && type <= QUEUE_SERVER));
            if (queue) FUZZ_CHECK(set.GetLeastMessageType() == type);
            break;
        }
        }
    }
    return 0;
}
