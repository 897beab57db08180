// The field codec's cost on a packet header: MSG_HDR encoded to its 24 wire bytes and decoded
// back, beside the plain copy of the same 24 bytes each way that a host-order struct would need.

#include "FigureReporter.h"
#include "message_queue/PacketHeader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Four words derive from n, so each iteration encodes different values. For n = 1 they are 1,
// 0x5A5A5A5B, 3 and 0xFFFFFFFE; the length and the message id stay the same.
MSG_HDR sample_header(uint32_t n) {
    MSG_HDR h;
    h.package.length = MSG_HDR::kWireSize;
    h.package.word1 = n;
    h.package.word2 = n ^ 0x5A5A5A5A;
    h.package.word3 = n * 3;
    h.package.word4 = ~n;
    h.header.msgid = MSGID_THREAD_STOP;
    return h;
}

void BM_MsgHdrEncodeDecode(benchmark::State& state) {
    char wire[MSG_HDR::kWireSize];
    uint32_t n = 0;
    for (auto _ : state) {
        MSG_HDR in = sample_header(n++);
        unsigned len = 0;
        in.encode(wire, len);
        benchmark::DoNotOptimize(wire);
        MSG_HDR out;
        unsigned available = len;
        out.decode(wire, available);
        // Without this the decoded header would be unused, and the optimiser could drop the
        // decoding from the timing.
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MsgHdrEncodeDecode);

void BM_Memcpy24BothWays(benchmark::State& state) {
    // Both copies below move kWireSize bytes straight to and from the struct. Padding or an added
    // field would make them cover only a part of it, so a size mismatch stops the build.
    static_assert(sizeof(MSG_HDR) == MSG_HDR::kWireSize, "the header is its 24 bytes in memory");
    char wire[MSG_HDR::kWireSize];
    uint32_t n = 0;
    for (auto _ : state) {
        // Making the header is timed here as it is in the codec's loop, so the ratio includes that
        // shared cost on both sides.
        MSG_HDR in = sample_header(n++);
        std::memcpy(wire, &in, sizeof wire);
        benchmark::DoNotOptimize(wire);
        MSG_HDR out;
        std::memcpy(&out, wire, sizeof wire);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Memcpy24BothWays);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double codec = reporter.seconds("BM_MsgHdrEncodeDecode");
    const double copy = reporter.seconds("BM_Memcpy24BothWays");
    // The ratio needs a copy time above zero. Times of 6e-9 s and 2e-9 s print as 6.0 ns, 2.0 ns
    // and 3.00x.
    if (codec > 0 && copy > 0) {
        std::printf("\nMSG_HDR field encode+decode: %.1f ns   plain memcpy of 24 bytes each way: %.1f ns   ratio %.2fx\n",
                    codec * 1e9, copy * 1e9, codec / copy);
    }
    benchmark::Shutdown();
    return 0;
}
