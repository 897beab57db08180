// Logger: a line into the day's file, against its peer: the same line written the plainest way,
// its stamp made from one reading of the clock (gettimeofday, localtime_r), then fprintf + fflush
// to a file of its own.
#include "FigureReporter.h"
#include "message_queue/LogImp.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/time.h>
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

void BM_StampedFprintfFflush(benchmark::State& state) {
    FILE* file = std::fopen((g_folder / "plain.log").c_str(), "ab+");
    int n = 0;
    for (auto _ : state) {
        struct timeval now;
        gettimeofday(&now, nullptr);
        struct tm local;
        localtime_r(&now.tv_sec, &local);
        std::fprintf(file, "[%04d%02d%02d %02d:%02d:%02d.%06ld][INFO ][LoggerBench.cpp:24] connection %d sent %s\n",
                     local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<long>(now.tv_usec), ++n, "a packet");
        std::fflush(file);
    }
    std::fclose(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StampedFprintfFflush);

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-logger-XXXXXX").string();
    g_folder = mkdtemp(pattern.data());
    // The logger creates its default "log" folder in the working directory: keep it in ours.
    std::filesystem::current_path(g_folder);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("logger, one line to its day's file", "BM_LoggerLineToFile",
                         "the same stamped line by fprintf + fflush", "BM_StampedFprintfFflush", "ns", 1e9);
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(g_folder);
    return 0;
}
