// Record queue: append + peek + pop of 16-byte records (the size of a posted window message),
// against the same three steps on a std::deque of 16-byte arrays.
#include "FigureReporter.h"
#include "message_queue/CircleQueue.h"

#include <array>
#include <ctime>
#include <cstdio>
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

void BM_DequeAppendPeekPop(benchmark::State& state) {
    std::deque<std::array<char, 16>> queue;
    std::array<char, 16> record{};
    for (int i = 0; i < kWaiting; ++i) queue.push_back(record);
    std::array<char, 16> out;
    uint32_t n = 0;
    for (auto _ : state) {
        std::memcpy(record.data(), &n, sizeof n);
        ++n;
        queue.push_back(record);
        out = queue.front();
        benchmark::DoNotOptimize(out);
        queue.pop_front();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DequeAppendPeekPop);

// What the buffer format itself asks of every append and removal: a time() stamp each.
void BM_TwoTimeStamps(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(time(nullptr));
        benchmark::DoNotOptimize(time(nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoTimeStamps);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double queue = reporter.rate("BM_RecordQueueAppendPeekPop");
    const double deque = reporter.rate("BM_DequeAppendPeekPop");
    if (queue > 0 && deque > 0) {
        std::printf("\nrecord queue: %.1f M append+peek+pop/s   std::deque<16-byte array>: %.1f M/s   ratio %.2fx (target >= 2x)\n",
                    queue / 1e6, deque / 1e6, queue / deque);
        const double stamps = reporter.seconds("BM_TwoTimeStamps");
        std::printf("per operation: record queue %.1f ns, of which %.1f ns are the two time() stamps its header keeps; deque %.1f ns\n",
                    1e9 / queue, stamps * 1e9, 1e9 / deque);
    }
    benchmark::Shutdown();
    return 0;
}
