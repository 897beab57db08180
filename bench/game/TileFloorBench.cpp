// Rebuilding a 200-column floor of a 200 × 12 map with resetTileMap, in µs, beside the same
// cell writes made straight into three plain arrays (the cost of the writes alone).

#include "FigureReporter.h"

#include "Classes/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TileMap.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 12;

// The heights of a rolling floor: 0 to 9 and back.
std::string heights() {
    std::string text;
    // One digit per column, each height held for three columns: 000111222 up to 999, then straight
    // down to 0 again. A cycle takes 30 columns, and the highest value, 9, fits within the 12
    // rows.
    for (int c = 0; c < kColumns; ++c) text += static_cast<char>('0' + (c / 3) % 10);
    return text;
}

std::string layer(const char* name, uint32_t gid) {
    std::string csv;
    // Every one of the 2,400 cells gets the same gid. The comma goes before each value but the
    // first, so the list has none at its end.
    for (int i = 0; i < kColumns * kRows; ++i) csv += (i ? "," : "") + std::to_string(gid);
    return " <layer name=\"" + std::string(name) + "\" width=\"" + std::to_string(kColumns) + "\" height=\"" +
           std::to_string(kRows) + "\"><data encoding=\"csv\">" + csv + "</data></layer>\n";
}

// Writes the map as a package's resource (enciphered, compressed); its path, or "" on failure.
std::string writeMap(const std::filesystem::path& folder) {
    // The layers start out filled with 2, 0 and 3. In a TMX map a gid of 0 means an empty cell.
    const std::string text = "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" +
                             std::to_string(kColumns) + "\" height=\"" + std::to_string(kRows) +
                             "\" tilewidth=\"32\" tileheight=\"32\">\n" + layer("floor", 2) + layer("floor2", 0) +
                             layer("second", 3) + "</map>\n";
    vorlap_pack::Bytes file;
    vorlap_pack::Lzma86Filter filter;
    std::string error;
    if (!vorlap_pack::encodeResourceFile(vorlap_pack::Bytes(text.begin(), text.end()), file, filter, error)) return "";
    const std::string path = (folder / "floor.tmx").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

// Benchmark functions receive just their state, so the path reaches them through this global.
// main() must set it before the benchmarks run.
std::string g_mapPath;

void BM_ResetTileMap200Columns(benchmark::State& state) {
    engine::TileMap* map = engine::TileMap::create(g_mapPath);
    if (!map) {
        state.SkipWithError("the map cannot be read");
        return;
    }
    // Holds a reference of its own for the whole loop. After the release at the end, clearing the
    // pool drops what create() left there, so repeated calls of this benchmark do not pile up
    // maps.
    map->retain();
    const std::string text = heights();
    for (auto _ : state) vorlap::GameManager::resetTileMap(map, 0, kColumns, text);
    map->release();
    engine::PoolManager::instance().currentPool().clear();
}
BENCHMARK(BM_ResetTileMap200Columns)->Unit(benchmark::kMicrosecond);

// The same cells written into three arrays, row by row, with the same rule.
void BM_PlainArrayWrites(benchmark::State& state) {
    std::vector<uint32_t> floor(kColumns * kRows), top(kColumns * kRows), second(kColumns * kRows);
    const std::string text = heights();
    for (auto _ : state) {
        for (int c = 0; c < kColumns; ++c) {
            const int h = text[c] - '0';
            for (int r = 0; r < kRows; ++r) {
                // Row 0 is the top of the map, so d counts upwards from the bottom row. With h =
                // 4, d = 0, 1, 2 put 6, 5, 6 in the floor, d = 3 puts 1 in the top array, and the
                // rows above are empty. With h = 0 the whole column is a gap.
                const int d = kRows - 1 - r;
                // Cells are stored row after row: column 5 of row 11 is index 5 + 200 * 11 = 2205.
                const std::size_t i = std::size_t(c) + std::size_t(kColumns) * std::size_t(r);
                top[i] = 0;
                second[i] = 0;
                if (d >= h)
                    floor[i] = 0;
                else if (d < h - 1)
                    floor[i] = d % 2 ? 5 : 6;
                else
                    top[i] = 1;
            }
        }
        // The arrays are never read, so these calls make the compiler treat the writes as used;
        // otherwise it could drop them and time an empty loop.
        benchmark::DoNotOptimize(floor.data());
        benchmark::DoNotOptimize(top.data());
        benchmark::DoNotOptimize(second.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainArrayWrites)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // An empty sink swallows the engine's log lines, which keeps them out of the results table.
    engine::setLogSink([](const std::string&) {});
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-tile-floor";
    std::filesystem::create_directories(folder);
    g_mapPath = writeMap(folder);
    vorlap::GameManager::m_cur_tile_type = 0;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("resetTileMap of a 200-column floor (12 rows)", "BM_ResetTileMap200Columns",
                         "the same cell writes into plain arrays", "BM_PlainArrayWrites", "us", 1e6);
    engine::FileUtils::purgeFileUtils();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
