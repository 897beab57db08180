// The desktop host's --window run beside the same run headless: the CPU each host process uses
// over the same seconds, the two running side by side in real time, idle on the sample's title
// scene, so that a busy machine slows both alike. What the window adds is the per-frame read-back
// and its drawing onto the window. The window's X server is an Xvfb of the benchmark's own; the
// CPU it spends putting the frames on its screen is printed beside, as the headless run has none.
#include "FigureReporter.h"
#include "HostProcess.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

using namespace vorlap_test;
using Clock = std::chrono::steady_clock;

constexpr int kSlices = 10;
constexpr double kSliceSeconds = 2;
// Long enough for both JVMs to have compiled their frame loops and the window's drawing.
constexpr double kWarmUpSeconds = 8;

// The CPU seconds a process has used so far, all its threads together; negative once it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in brackets may hold spaces: the numbered fields are counted after it.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    unsigned long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Lets `seconds` pass while reading what both hosts print, so that neither blocks on a full pipe.
void readBoth(SpawnedHost& a, SpawnedHost& b, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto round = Clock::now();
        a.waitFor("\x01 never printed", 0.05);
        b.waitFor("\x01 never printed", 0.05);
        // A host whose output has ended returns at once: do not spin on it.
        if (Clock::now() - round < std::chrono::milliseconds(50)) usleep(50 * 1000);
    }
}

// CPU seconds per second of each process, slice by slice; `error` says why there are none.
struct Slices {
    std::vector<double> window, headless, xServer;
    std::string error;
};

Slices measure() {
    Slices s;
    TempFolder out;
    const std::string pack =
        std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" + out.at("pkg") + "' > /dev/null";
    if (std::system(pack.c_str()) != 0) {
        s.error = "packing the sample failed: " + pack;
        return s;
    }
    VirtualDisplay display(1280, 720);
    if (display.name().empty()) {
        s.error = "Xvfb did not start (scripts/setup installs it)";
        return s;
    }
    const std::string common = "--package '" + out.at("pkg") + "' --size 1280x720 --writable '";
    SpawnedHost headless(common + out.at("headless") + "'", out.path());
    SpawnedHost window(common + out.at("window") + "' --window", out.path(), "DISPLAY=" + display.name());
    const char* title = "title: 1000 coins and 20 gems";
    if (!headless.waitFor(title, 60) || !window.waitFor(title, 60)) {
        s.error = "a host did not reach the title scene:\n" + headless.output + "\n" + window.output;
        return s;
    }
    readBoth(headless, window, kWarmUpSeconds);
    for (int i = 0; i < kSlices; ++i) {
        const auto start = Clock::now();
        const double w0 = cpuSeconds(window.pid()), h0 = cpuSeconds(headless.pid()), x0 = cpuSeconds(display.pid());
        readBoth(headless, window, kSliceSeconds);
        const double w1 = cpuSeconds(window.pid()), h1 = cpuSeconds(headless.pid()), x1 = cpuSeconds(display.pid());
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (w0 < 0 || h0 < 0 || x0 < 0 || w1 < 0 || h1 < 0 || x1 < 0) {
            s.error = "a host or the X server ended early:\n" + headless.output + "\n" + window.output;
            return s;
        }
        s.window.push_back((w1 - w0) / wall);
        s.headless.push_back((h1 - h0) / wall);
        s.xServer.push_back((x1 - x0) / wall);
    }
    headless.send(SIGTERM);
    window.send(SIGTERM);
    headless.finish(30);
    window.finish(30);
    return s;
}

const Slices& slices() {
    static const Slices measured = measure();
    return measured;
}

// Each iteration is one slice: its time is the CPU seconds the process used per second of it.
void report(benchmark::State& state, const std::vector<double>& perSecond) {
    if (!slices().error.empty()) {
        state.SkipWithError(slices().error.c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) state.SetIterationTime(perSecond[next++ % perSecond.size()]);
}

void BM_WindowRun(benchmark::State& state) { report(state, slices().window); }
BENCHMARK(BM_WindowRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSlices);

void BM_HeadlessRun(benchmark::State& state) { report(state, slices().headless); }
BENCHMARK(BM_HeadlessRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSlices);

void BM_WindowXServer(benchmark::State& state) { report(state, slices().xServer); }
BENCHMARK(BM_WindowXServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSlices);

// The median, smallest and largest ratio of the slices: both hosts ran through each one.
void printSliceRatios(const std::vector<double>& figure, const std::vector<double>& peer) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figure.size() && i < peer.size(); ++i)
        if (figure[i] > 0 && peer[i] > 0) ratios.push_back(figure[i] / peer[i]);
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    std::printf("window run over headless run, slice by slice over %zu slices of %.0f s: median %.2fx, min %.2fx, "
                "max %.2fx\n",
                ratios.size(), kSliceSeconds, ratios[ratios.size() / 2], ratios.front(), ratios.back());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("(a time above is the CPU a process used per second of the run: 1000 ms is one whole core)\n");
    reporter.printBeside("--window run in real time, idle on the title", "BM_WindowRun",
                         "the same run headless, over the same seconds", "BM_HeadlessRun", "% of a core", 100, 1.2);
    if (reporter.seconds("BM_WindowXServer") > 0) {
        std::printf("the X server putting the window's frames on its screen, over the same seconds: %.1f %% of a "
                    "core\n",
                    reporter.seconds("BM_WindowXServer") * 100);
        printSliceRatios(slices().window, slices().headless);
    }
    benchmark::Shutdown();
    return 0;
}
