// Saving the player record (a new file beside the old one, renamed into place), beside a bare
// write of the same 2,312 bytes followed by a rename (target: at most 1.5 times as long).

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"

#include "FigureReporter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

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

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_GameInfoSave(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.record.save(f.savePath);
    if (std::filesystem::file_size(f.savePath) != 2312) state.SkipWithError("the save file is not 2,312 bytes");
}

// The peer: open, one write of the file's 2,312 bytes, close, rename over the old file.
void BM_BareWriteAndRename(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<unsigned char> bytes(2312, 7);
    const std::string temporary = f.folder + "bare.new";
    const std::string target = f.folder + "bare.dat";
    for (auto _ : state) {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("bare write failed");
        ::close(fd);
        std::rename(temporary.c_str(), target.c_str());
    }
}

BENCHMARK(BM_GameInfoSave)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareWriteAndRename)->Unit(benchmark::kMicrosecond)->Repetitions(5);


} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.seconds("BM_GameInfoSave");
    const double bare = reporter.seconds("BM_BareWriteAndRename");
    if (save > 0 && bare > 0)
        std::printf("\nsave of the record: %.1f us   bare write of 2,312 bytes + rename: %.1f us   ratio %.2fx "
                    "(target <= 1.50x)\n",
                    save * 1e6, bare * 1e6, save / bare);
    benchmark::Shutdown();
    return 0;
}
