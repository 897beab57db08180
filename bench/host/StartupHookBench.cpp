// The game's start-up hook to its first drawn frame (the renderer-init native and one frame
// callback: engine, game state, script host and splash), beside its peer: the headless GL context
// plus a bare script context (JS_Init, the context, its self-hosted code and a global with the
// standard classes) and the first frame's draws in bare GL. The contexts alone are timed too, as
// the part of it that every start-up pays before it draws. Start-up runs once per process, so
// each iteration runs in a fresh child process and reports its own time; the three take turns, so
// they see the same machine. The splash's delays are not waited for (only one frame is drawn).
#include "BareFirstDraws.h"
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
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The temporary folder of the packed sample (and the children's writable files); empty until
// it is made. main() removes it.
std::string g_sampleFolder;

// The sample package, packed once into a temporary folder.
const std::string& packedSample() {
    if (g_sampleFolder.empty()) {
        char pattern[] = "/tmp/vorlap-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        g_sampleFolder = pattern;
        const std::string command = std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" +
                                    g_sampleFolder + "/pkg' > /dev/null";
        if (std::system(command.c_str()) != 0) std::abort();
    }
    return g_sampleFolder;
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

// The second floor: the first floor plus the GL work the splash's first frame cannot do without,
// done with bare GL calls: the screen cleared, the black layer drawn with the engine's colour
// program and the 400x160 logo uploaded and drawn as one quad with its texture program. What is
// left between this and the start-up is the start-up's own.
double glScriptContextAndFirstDraw() {
    const auto start = Clock::now();
    if (glAndScriptContext() < 0) return -1;
    if (!vorlap_bench::drawBlackLayer(1280, 720) || !vorlap_bench::drawLogoQuad(1280, 720)) return -1;
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration starts one child for each side, in turn; the times go to the two benchmarks
// below, which report them.
struct PairedTimes {
    std::vector<double> hook, floor, floorWithDraw;
};
const PairedTimes& pairedTimes(int pairs) {
    static PairedTimes times = [pairs] {
        PairedTimes t;
        packedSample(); // packed before the first child, so that no child times it
        for (int i = 0; i < pairs; ++i) {
            t.hook.push_back(timedInChild(startupHookToFirstFrame));
            t.floor.push_back(timedInChild(glAndScriptContext));
            t.floorWithDraw.push_back(timedInChild(glScriptContextAndFirstDraw));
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

void BM_GLScriptContextAndFirstDraw(benchmark::State& state) { report(state, pairedTimes(kPairs).floorWithDraw); }
BENCHMARK(BM_GLScriptContextAndFirstDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPairs);

// The median, smallest and largest ratio of the pairs, so that a change in the machine's speed
// between pairs cancels out.
void printPairRatios(const char* what, const std::vector<double>& figure, const std::vector<double>& peer) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figure.size() && i < peer.size(); ++i)
        if (figure[i] > 0 && peer[i] > 0) ratios.push_back(figure[i] / peer[i]);
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s, pair by pair over %zu pairs: median %.2fx, min %.2fx, max %.2fx\n", what, ratios.size(),
                ratios[ratios.size() / 2], ratios.front(), ratios.back());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The peer draws the first frame too; the contexts alone draw nothing, so they are a part.
    reporter.printBeside("start-up hook to the first drawn frame", "BM_StartupHookToFirstFrame",
                         "GL context, bare script context and the first frame's draws in bare GL",
                         "BM_GLScriptContextAndFirstDraw");
    reporter.printShare("start-up hook to the first drawn frame", "BM_StartupHookToFirstFrame",
                        "the GL context and a bare script context alone", "BM_GLAndScriptContext");
    if (reporter.seconds("BM_StartupHookToFirstFrame") > 0) {
        printPairRatios("start-up over GL, script context and the first draws in bare GL", pairedTimes(kPairs).hook,
                        pairedTimes(kPairs).floorWithDraw);
    }
    benchmark::Shutdown();
    if (!g_sampleFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(g_sampleFolder, ignored);
    }
    return 0;
}
