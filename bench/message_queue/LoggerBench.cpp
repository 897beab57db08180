// Logger: lines per second into a day's file, against a plain fprintf + fflush loop that writes
// the same line to a file of its own.
#include "FigureReporter.h"
#include "message_queue/LogImp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_folder;

void BM_LoggerLineToFile(benchmark::State& state) {
    log_imp_t log;
    log.set_path((g_folder / "log").c_str());
    log.set_filename("bench");
    log.enable_log_levels_from_text("INFO");
    int n = 0;
    for (auto _ : state) log._loginfo("bench/message_queue/LoggerBench.cpp", 24, "connection %d sent %s", ++n, "a packet");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerLineToFile);

void BM_FprintfFflushSameLine(benchmark::State& state) {
    FILE* file = std::fopen((g_folder / "plain.log").c_str(), "ab+");
    int n = 0;
    for (auto _ : state) {
        std::fprintf(file, "[20240305 07:08:09.000042][INFO ][LoggerBench.cpp:24] connection %d sent %s\n", ++n, "a packet");
        std::fflush(file);
    }
    std::fclose(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FprintfFflushSameLine);

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-logger-XXXXXX").string();
    g_folder = mkdtemp(pattern.data());
    // The logger creates its default "log" folder in the working directory: keep it in ours.
    std::filesystem::current_path(g_folder);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double logger = reporter.rate("BM_LoggerLineToFile");
    const double plain = reporter.rate("BM_FprintfFflushSameLine");
    if (logger > 0 && plain > 0) {
        std::printf("\nlogger: %.0f k lines/s to its day's file   fprintf + fflush of the same line: %.0f k lines/s   ratio %.2fx (target >= 0.9x)\n",
                    logger / 1e3, plain / 1e3, logger / plain);
    }
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(g_folder);
    return 0;
}
