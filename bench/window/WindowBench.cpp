// The window layer's per-frame work: the inner-queue pump with 0, 1 and 220 waiting messages, and
// the timer update with 1,000 timers; each beside the 16.7 ms that a frame has at 60 fps.
#include "FigureReporter.h"
#include "message_queue/MessageQueue.h"
#include "message_queue/SystemClock.h"
#include "window/InnerQueuePump.h"
#include "window/Wnd.h"
#include "window/WndExports.h"
#include "window/WndTimerManager.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

CMessageQueue* g_queue = nullptr;
int post_to_queue(const __INNER_MSG* msg) { return WndPostToInnerQueue(g_queue, msg); }

// Posts each message it receives back to itself, so that the number waiting stays as it was.
class EchoWindow : public Wnd {
public:
    ~EchoWindow() override = default;
    int OnWndMsg(unsigned msg, int wparam, int lparam) override {
        PostMessage(msg, wparam, lparam);
        return 1;
    }
};

void BM_PumpPerFrame(benchmark::State& state) {
    CMessageQueue queue;
    queue.InstallDefaultInner(4096);
    g_queue = &queue;
    WndSetInnerQueueSink(&post_to_queue);
    EchoWindow window;
    // 220 is all the 4,096-byte buffer holds: with the record still queued while its handler runs,
    // the first re-post is dropped, and from then on 219 or 220 are waiting.
    for (int i = 0; i < state.range(0); ++i) window.PostMessage(0x500, i, 0);
    for (auto _ : state) WndPumpOneMessage(&queue);
    WndSetInnerQueueSink(nullptr);
    g_queue = nullptr;
}
BENCHMARK(BM_PumpPerFrame)->Arg(0)->Arg(1)->Arg(220);

struct timeval g_now = {1700000000, 0};
void bench_clock(struct timeval* out) { *out = g_now; }
void count_fire(int, unsigned, unsigned, int) { benchmark::ClobberMemory(); }

void BM_TimerUpdate1000Timers(benchmark::State& state) {
    ExtShutdown();
    mq::set_time_of_day_source(&bench_clock);
    std::vector<std::unique_ptr<EchoWindow>> windows;
    for (int i = 0; i < 100; ++i) windows.push_back(std::make_unique<EchoWindow>());
    // Ten timers a window, with intervals from 100 ms to 1 s: a few fire in every frame.
    for (int i = 0; i < 1000; ++i) windows[i / 10]->SetTimer(i % 10, 100 + 100 * (i % 10), &count_fire);
    for (auto _ : state) {
        g_now.tv_usec += 16667;
        if (g_now.tv_usec >= 1000000) {
            g_now.tv_usec -= 1000000;
            ++g_now.tv_sec;
        }
        WndTimerManagerUpdate();
    }
    windows.clear();
    mq::set_time_of_day_source(nullptr);
    ExtShutdown();
}
BENCHMARK(BM_TimerUpdate1000Timers);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nper frame, against the %.1f ms of a 60 fps frame:\n", kFrameSeconds * 1e3);
    for (const char* waiting : {"0", "1", "220"}) {
        const double s = reporter.seconds(std::string("BM_PumpPerFrame/") + waiting);
        if (s > 0) std::printf("  pump with %3s waiting: %8.1f ns  (%.5f%% of the frame)\n", waiting, s * 1e9, 100 * s / kFrameSeconds);
    }
    const double timers = reporter.seconds("BM_TimerUpdate1000Timers");
    if (timers > 0) std::printf("  timer update, 1,000 timers: %.1f us  (%.3f%% of the frame)\n", timers * 1e6, 100 * timers / kFrameSeconds);
    benchmark::Shutdown();
    return 0;
}
