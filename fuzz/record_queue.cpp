// The record queue over a buffer whose header comes from outside (another process's shared
// memory, a file): attach checks the header, then every read and write operation runs on it in an
// order the input chooses. After the queue is initialised, the records that come out are checked
// against a plain FIFO of what went in.
//
// Input: the buffer's length and bytes (header and record area), then the operations.
#include "FuzzSupport.h"

#include "message_queue/CircleQueue.h"
#include "message_queue/QueueResult.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads every byte of a record that points into the buffer, so that one reaching past it is caught.
unsigned touch(const char* data, unsigned length) {
    unsigned sum = 0;
    for (unsigned i = 0; i < length; ++i) sum += static_cast<unsigned char>(data[i]);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 8192);
    std::vector<char> buffer = input.ConsumeBytes<char>(length);
    const bool withCapacity = input.ConsumeBool();
    // The exact size, so that any access past the buffer is caught.
    std::unique_ptr<char[]> memory(new char[std::max<std::size_t>(buffer.size(), 1)]);
    if (!buffer.empty()) std::memcpy(memory.get(), buffer.data(), buffer.size());

    CCircleQueue queue;
    char* attached = nullptr;
    if (withCapacity) {
        attached = queue.attach(memory.get(), static_cast<unsigned>(buffer.size()));
    } else if (buffer.size() >= CCircleQueue::kHeaderSize) {
        // The form without a capacity trusts the header's length: the caller has checked it.
        uint32_t declared = 0;
        std::memcpy(&declared, memory.get(), sizeof declared);
        if (declared <= buffer.size()) attached = queue.attach(memory.get());
    }
    FUZZ_CHECK(attached == nullptr || attached == memory.get());
    if (!attached) {
        unsigned len = 8;
        char out[8];
        FUZZ_CHECK(queue.append("x", 1) == QUEUE_NO_BUFFER);
        FUZZ_CHECK(queue.pop(out, len) == QUEUE_NO_BUFFER);
        FUZZ_CHECK(queue.buffer() == nullptr);
        return 0;
    }

    const bool recordMode = (queue.get_long(CCircleQueue::HDR_FLAG) & CCircleQueue::kFlagRecordMode) != 0;
    // The model is valid from an initialisation until a position setter runs.
    bool modelled = false;
    std::deque<std::string> model;
    std::vector<char> out(70000);
    for (int step = 0; step < 256 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 15)) {
        case 0:
        case 1: {
            const std::string record = input.ConsumeRandomLengthString(input.ConsumeBool() ? 70000 : 64);
            const int result = input.ConsumeBool() ? queue.append(record.data(), static_cast<unsigned>(record.size()))
                               : recordMode      ? queue.append2(record.data(), static_cast<unsigned>(record.size()))
                                                 : queue.append1(record.data(), static_cast<unsigned>(record.size()));
            if (modelled) {
                FUZZ_CHECK(result == QUEUE_DONE || result == QUEUE_FULL || result == QUEUE_BAD_ARGUMENT);
                if (result == QUEUE_DONE) model.push_back(record);
            }
            break;
        }
        case 2:
        case 3: {
            unsigned capacity = input.ConsumeIntegralInRange<unsigned>(1, static_cast<unsigned>(out.size()));
            const unsigned asked = capacity;
            const int result = input.ConsumeBool() ? queue.pop(out.data(), capacity)
                               : recordMode      ? queue.pop2(out.data(), capacity)
                                                 : queue.pop1(out.data(), capacity);
            if (!modelled) break;
            if (model.empty()) {
                FUZZ_CHECK(result == QUEUE_EMPTY);
                break;
            }
            const std::string front = model.front();
            if (result == QUEUE_DONE) {
                FUZZ_CHECK(std::string(out.data(), capacity) == front);
            } else if (recordMode) {
                // Cut to the caller's buffer, and removed.
                FUZZ_CHECK(result == QUEUE_CUT && front.size() >= asked);
                FUZZ_CHECK(std::string(out.data(), asked) == front.substr(0, asked));
            } else {
                // Too long for the caller: skipped.
                FUZZ_CHECK(result == QUEUE_BAD_ARGUMENT && front.size() > asked);
            }
            model.pop_front();
            break;
        }
        case 4: {
            unsigned len = 0;
            if (const char* record = queue.get(len)) {
                touch(record, len);
                if (modelled) FUZZ_CHECK(!model.empty() && std::string(record, len) == model.front());
            } else if (modelled && recordMode) {
                FUZZ_CHECK(model.empty());
            }
            break;
        }
        case 5: {
            const int result = queue.pop();
            if (modelled && recordMode) {
                FUZZ_CHECK(result == QUEUE_DONE);
                if (!model.empty()) model.pop_front();
            }
            break;
        }
        case 6:
            queue.set_head(input.ConsumeIntegral<unsigned>());
            modelled = false;
            break;
        case 7:
            queue.set_tail(input.ConsumeIntegral<unsigned>());
            modelled = false;
            break;
        case 8: {
            const unsigned head = input.ConsumeIntegral<unsigned>();
            queue.set_boundary(head, input.ConsumeIntegral<unsigned>());
            modelled = false;
            break;
        }
        case 9: {
            unsigned head = 0, tail = 0;
            queue.get_boundary(head, tail);
            FUZZ_CHECK(head <= queue.area_size() && tail <= queue.area_size());
            break;
        }
        case 10: {
            const bool empty = queue.empty();
            if (modelled) FUZZ_CHECK(empty == model.empty());
            if (!recordMode) {
                const unsigned free = queue.get_freesize(), used = queue.get_codesize();
                FUZZ_CHECK(queue.full() == (free == 0));
                if (modelled) FUZZ_CHECK(free + used + 1 == queue.area_size());
            }
            break;
        }
        case 11: queue.get_long(input.ConsumeIntegralInRange(-2, 20)); break;
        case 12: {
            std::vector<char> text(input.ConsumeIntegralInRange<std::size_t>(0, 2048));
            queue.get_queue_descript(text.empty() ? nullptr : text.data(), static_cast<unsigned>(text.size()));
            if (!text.empty()) FUZZ_CHECK(std::memchr(text.data(), 0, text.size()) != nullptr);
            break;
        }
        case 13:
            queue.initialize();
            modelled = true;
            model.clear();
            FUZZ_CHECK(queue.empty());
            break;
        default: {
            // The other mode's calls on this queue.
            unsigned capacity = 16;
            if (recordMode) {
                queue.append1("abc", 3);
                queue.pop1(out.data(), capacity);
            } else {
                queue.append2("abc", 3);
                queue.pop2(out.data(), capacity);
                queue.pop();
            }
            modelled = false;
            break;
        }
        }
        // The stored positions stay inside the record area whatever happened.
        if (modelled) {
            FUZZ_CHECK(static_cast<unsigned long>(queue.get_long(CCircleQueue::HDR_HEAD)) <= queue.area_size());
            FUZZ_CHECK(static_cast<unsigned long>(queue.get_long(CCircleQueue::HDR_TAIL)) <= queue.area_size());
        }
    }
    return 0;
}
