// The game's start-up hook to its first drawn frame (the renderer-init native and one frame
// callback: engine, game state, script host and splash), beside the floor every start-up pays:
// the headless GL context plus a bare script context (JS_Init, the context, its self-hosted code
// and a global with the standard classes). Start-up runs once per process, so each iteration
// runs in a fresh child process and reports its own time; the two sides take turns, so they see
// the same machine. The splash's delays are not waited for (only one frame is drawn).
#include "FigureReporter.h"

#include "Classes/RendererEntry.h"
#include "engine/render/GLView.h"

#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Realm.h>
#include <jsapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The sample package, packed once into a temporary folder.
const std::string& packedSample() {
    static const std::string root = [] {
        char pattern[] = "/tmp/vorlap-bench-XXXXXX";
        const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
        const std::string command = std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" + dir +
                                    "/pkg' > /dev/null";
        if (std::system(command.c_str()) != 0) std::abort();
        return dir;
    }();
    return root;
}

// Runs `work` in a child process and returns the seconds it reported, or a negative value.
template <typename Work>
double timedInChild(Work work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const double seconds = work();
        ssize_t ignored = write(pipeFds[1], &seconds, sizeof seconds);
        (void)ignored;
        // Straight out: the child's engine and script host are left to the operating system.
        _exit(0);
    }
    close(pipeFds[1]);
    double seconds = -1;
    if (read(pipeFds[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) seconds = -1;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seconds;
}

double startupHookToFirstFrame() {
    const std::string& root = packedSample();
    vorlap::hostSetPaths(root + "/pkg", root);
    vorlap::hostSetVirtualClock(true);
    const auto start = Clock::now();
    vorlap::rendererInit(1280, 720);
    vorlap::rendererFrame();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor: what the start-up cannot do without, done the plainest way.
double glAndScriptContext() {
    static const JSClass kGlobal = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};
    const auto start = Clock::now();
    engine::GLView::sharedOpenGLView()->setFrameSize(1280, 720);
    glFinish();
    if (!JS_Init()) return -1;
    JSContext* cx = JS_NewContext(JS::DefaultHeapMaxBytes);
    if (!cx || !JS::InitSelfHostedCode(cx)) return -1;
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobal, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) return -1;
    JSAutoRealm realm(cx, global);
    if (!JS::InitRealmStandardClasses(cx)) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration starts one child for each side, in turn; the times go to the two benchmarks
// below, which report them.
struct PairedTimes {
    std::vector<double> hook, floor;
};
const PairedTimes& pairedTimes(int pairs) {
    static PairedTimes times = [pairs] {
        PairedTimes t;
        packedSample(); // packed before the first child, so that no child times it
        for (int i = 0; i < pairs; ++i) {
            t.hook.push_back(timedInChild(startupHookToFirstFrame));
            t.floor.push_back(timedInChild(glAndScriptContext));
        }
        return t;
    }();
    return times;
}

constexpr int kPairs = 10;

void report(benchmark::State& state, const std::vector<double>& times) {
    std::size_t next = 0;
    for (auto _ : state) {
        const double seconds = next < times.size() ? times[next++] : -1;
        if (seconds < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupHookToFirstFrame(benchmark::State& state) { report(state, pairedTimes(kPairs).hook); }
BENCHMARK(BM_StartupHookToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPairs);

void BM_GLAndScriptContext(benchmark::State& state) { report(state, pairedTimes(kPairs).floor); }
BENCHMARK(BM_GLAndScriptContext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPairs);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("start-up hook to the first drawn frame", "BM_StartupHookToFirstFrame",
                         "GL context plus a bare script context", "BM_GLAndScriptContext", "ms", 1e3, 1.2);
    // Pair by pair, so that a change in the machine's speed between pairs cancels out.
    const PairedTimes& times = pairedTimes(kPairs);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < times.hook.size() && i < times.floor.size(); ++i)
        if (times.hook[i] > 0 && times.floor[i] > 0) ratios.push_back(times.hook[i] / times.floor[i]);
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        std::printf("ratio pair by pair over %zu pairs: median %.2fx, min %.2fx, max %.2fx\n", ratios.size(),
                    ratios[ratios.size() / 2], ratios.front(), ratios.back());
    }
    benchmark::Shutdown();
    return 0;
}
