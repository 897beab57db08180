// Loading an armature data file (deciphered, decompressed, parsed and read into records), beside
// the peer: the same packed file through the crypt read, then a bare XML parse of what it returns,
// which leaves the reading into records as the difference.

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

// The package folder with the packed data file, made once; main() removes it.
const std::string& packedFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/bench-armature-load-XXXXXX";
        if (!mkdtemp(pattern) || !armature_bench::writeResource(std::string(pattern) + "/bench.xml", benchText()))
            return std::string();
        return std::string(pattern);
    }();
    return folder;
}

void BM_LoadPackedDataFile(benchmark::State& state) {
    if (packedFolder().empty()) return state.SkipWithError("the data file cannot be written");
    engine::FileUtils::getInstance()->setPackageRoot(packedFolder());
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
}
BENCHMARK(BM_LoadPackedDataFile)->Unit(benchmark::kMillisecond);

void BM_CryptReadAndBareXmlParse(benchmark::State& state) {
    if (packedFolder().empty()) return state.SkipWithError("the data file cannot be written");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(packedFolder());
    for (auto _ : state) {
        unsigned long size = 0;
        unsigned char* data = files->getCrpytFileData("bench.xml", "rb", &size, 3);
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        if (!data || document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
            state.SkipWithError("the file does not read or parse");
        benchmark::DoNotOptimize(document.RootElement());
        delete[] data;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(benchText().size()));
    engine::FileUtils::purgeFileUtils();
}
BENCHMARK(BM_CryptReadAndBareXmlParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("armature data file loaded (packed, read into records)", "BM_LoadPackedDataFile",
                         "the crypt read of the same file and a bare XML parse", "BM_CryptReadAndBareXmlParse");
    engine::setLogSink(nullptr);
    if (!packedFolder().empty()) std::filesystem::remove_all(packedFolder());
    return 0;
}
