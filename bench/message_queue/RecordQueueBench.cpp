// Record queue: append + peek + pop of 16-byte records (the size of a posted window message),
// against its floor: the same three steps on a std::deque of 16-byte arrays plus the two time()
// stamps that the queue's header keeps (one on each append, one on each removal).
#include "FigureReporter.h"
#include "message_queue/CircleQueue.h"

#include <array>
#include <ctime>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr int kWaiting = 16;  // records kept waiting, so that positions move around the buffer

void BM_RecordQueueAppendPeekPop(benchmark::State& state) {
    std::vector<char> buffer(4096);
    CCircleQueue queue(buffer.data(), buffer.size(), CCircleQueue::kFlagRecordMode);
    std::array<char, 16> record{};
    for (int i = 0; i < kWaiting; ++i) queue.append(record.data(), 16);
    std::array<char, 16> out;
    uint32_t n = 0;
    for (auto _ : state) {
        std::memcpy(record.data(), &n, sizeof n);
        ++n;
        queue.append(record.data(), 16);
        unsigned len = 0;
        const char* data = queue.get(len);
        std::memcpy(out.data(), data, 16);
        benchmark::DoNotOptimize(out);
        queue.pop();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordQueueAppendPeekPop);

void BM_DequeAndTwoTimeStampsAppendPeekPop(benchmark::State& state) {
    std::deque<std::array<char, 16>> queue;
    std::array<char, 16> record{};
    for (int i = 0; i < kWaiting; ++i) queue.push_back(record);
    std::array<char, 16> out;
    uint32_t n = 0;
    for (auto _ : state) {
        std::memcpy(record.data(), &n, sizeof n);
        ++n;
        queue.push_back(record);
        benchmark::DoNotOptimize(time(nullptr));
        out = queue.front();
        benchmark::DoNotOptimize(out);
        queue.pop_front();
        benchmark::DoNotOptimize(time(nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DequeAndTwoTimeStampsAppendPeekPop);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("record queue, append + peek + pop", "BM_RecordQueueAppendPeekPop",
                         "std::deque<16-byte array> plus the two time() stamps", "BM_DequeAndTwoTimeStampsAppendPeekPop",
                         "ns", 1e9);
    benchmark::Shutdown();
    return 0;
}
