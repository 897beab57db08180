// Saving the player record (a new file beside the old one, synced, renamed into place, the folder
// synced), beside a bare write of the same 2,312 bytes with the same two syncs and the rename
// (target: at most 1.5 times as long). Both run
// in one loop, turn about and in alternating order, so that they see the same disk noise; each
// side's time is taken on its own and kept as a counter (microseconds per save), with their
// ratio; the figures printed are the medians of the repetitions.

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"

#include "FigureReporter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    std::string folder;
    std::string savePath;
    vorlap::GameInfo record;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlap-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern + "/";
        savePath = folder + "vorlap_qz_en.dat";
        record.reset();
        record.setTotalCoin(123456);
        vorlap::GameManager::m_first_in_game = false;
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The peer: open, one write of the file's 2,312 bytes, fsync, close, rename over the old file,
// fsync of the folder: the syncs are most of a save's time, so the peer makes them too.
bool bareWriteAndRename(const std::vector<unsigned char>& bytes, const std::string& temporary, const std::string& target,
                        const std::string& folder) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) return false;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;
    const bool synced = ::fsync(folderFd) == 0;
    return ::close(folderFd) == 0 && synced;
}

void BM_SaveBesideBareWrite(benchmark::State& state) {
    Fixture f;
    const std::vector<unsigned char> bytes(2312, 7);
    const std::string temporary = f.folder + "bare.new";
    const std::string target = f.folder + "bare.dat";
    Clock::duration save{}, bare{};
    bool saveFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const auto start = Clock::now();
            if ((side == 0) == saveFirst) {
                f.record.save(f.savePath);
                save += Clock::now() - start;
            } else {
                if (!bareWriteAndRename(bytes, temporary, target, f.folder)) state.SkipWithError("bare write failed");
                bare += Clock::now() - start;
            }
        }
        saveFirst = !saveFirst;
    }
    if (std::filesystem::file_size(f.savePath) != 2312) state.SkipWithError("the save file is not 2,312 bytes");
    const double microseconds = std::chrono::duration<double, std::micro>(save).count();
    const double bareMicroseconds = std::chrono::duration<double, std::micro>(bare).count();
    state.counters["save_us"] = benchmark::Counter(microseconds, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareMicroseconds, benchmark::Counter::kAvgIterations);
    // The ratio of this repetition, so that the median is taken of ratios, not of each side alone.
    if (bareMicroseconds > 0) state.counters["ratio"] = microseconds / bareMicroseconds;
}
BENCHMARK(BM_SaveBesideBareWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.counter("BM_SaveBesideBareWrite", "save_us");
    const double bare = reporter.counter("BM_SaveBesideBareWrite", "bare_us");
    const double ratio = reporter.counter("BM_SaveBesideBareWrite", "ratio");
    if (save > 0 && bare > 0 && ratio > 0)
        std::printf("\nsave of the record: %.1f us | peer, bare write of 2,312 bytes + fsync + rename + fsync of the "
                    "folder, in the same loop: %.1f us | ratio %.2fx (target at most 1.50x: %s)\n",
                    save, bare, ratio, ratio <= 1.5 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
