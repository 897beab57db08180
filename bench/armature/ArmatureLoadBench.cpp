// Loading an armature data file (deciphered, decompressed, parsed and read into records), beside
// the peer: the bare XML parse of the same plain text.

#include "ArmatureBenchData.h"
#include "FigureReporter.h"

#include "armature/datas/ArmatureFileInfo.h"
#include "armature/manager/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>

namespace {

// 10 armatures of 12 bones, each with 6 movements of 8 key frames per bone: about 6,000 frames.
const std::string& benchText() {
    static const std::string text = armature_bench::dataFile(10, 12, 6, 8);
    return text;
}

void BM_LoadPackedDataFile(benchmark::State& state) {
    char pattern[] = "/tmp/bench-armature-load-XXXXXX";
    if (!mkdtemp(pattern) || !armature_bench::writeResource(std::string(pattern) + "/bench.xml", benchText())) {
        state.SkipWithError("the data file cannot be written");
        return;
    }
    engine::FileUtils::getInstance()->setPackageRoot(pattern);
    for (auto _ : state) {
        auto* manager = new Kelvra::KvArmature::ArmatureDataManager();
        manager->init();
        Kelvra::KvArmature::ArmatureFileInfo* info = Kelvra::KvArmature::ArmatureFileInfo::create();
        info->xmlPath = "bench.xml";
        manager->addDataFromXML(info);
        if (!manager->getArmatureData("a9")) state.SkipWithError("the data file did not load");
        state.PauseTiming();
        manager->release();
        engine::PoolManager::instance().currentPool().clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(benchText().size()));
    engine::FileUtils::purgeFileUtils();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_LoadPackedDataFile)->Unit(benchmark::kMillisecond);

void BM_ParsePlainXml(benchmark::State& state) {
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        if (document.Parse(benchText().data(), benchText().size()) != tinyxml2::XML_SUCCESS)
            state.SkipWithError("the text does not parse");
        benchmark::DoNotOptimize(document.RootElement());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(benchText().size()));
}
BENCHMARK(BM_ParsePlainXml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("armature data file loaded (packed, read into records)", "BM_LoadPackedDataFile",
                         "bare XML parse of its plain text", "BM_ParsePlainXml");
    engine::setLogSink(nullptr);
    return 0;
}
