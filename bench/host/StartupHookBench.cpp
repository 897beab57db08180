// The game's start-up hook to its first drawn frame (the renderer-init native and one frame
// callback: engine, game state, script host and splash), beside the peer: the bare headless GL
// context alone. Start-up runs once per process, so each iteration runs in a child process and
// reports its own time; the splash's delays are not waited for (only one frame is drawn).
#include "FigureReporter.h"

#include "Classes/RendererEntry.h"
#include "engine/render/GLView.h"

#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <chrono>
#include <cstdlib>
#include <string>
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

void BM_StartupHookToFirstFrame(benchmark::State& state) {
    const std::string root = packedSample();
    for (auto _ : state) {
        const double seconds = timedInChild([&root] {
            vorlap::hostSetPaths(root + "/pkg", root);
            vorlap::hostSetVirtualClock(true);
            const auto start = Clock::now();
            vorlap::rendererInit(1280, 720);
            vorlap::rendererFrame();
            glFinish();
            return std::chrono::duration<double>(Clock::now() - start).count();
        });
        if (seconds < 0) state.SkipWithError("the child process failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupHookToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareGLContext(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = timedInChild([] {
            const auto start = Clock::now();
            engine::GLView::sharedOpenGLView()->setFrameSize(1280, 720);
            glFinish();
            return std::chrono::duration<double>(Clock::now() - start).count();
        });
        if (seconds < 0) state.SkipWithError("the child process failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_BareGLContext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("start-up hook to the first drawn frame", "BM_StartupHookToFirstFrame", "bare GL context",
                         "BM_BareGLContext");
    benchmark::Shutdown();
    return 0;
}
