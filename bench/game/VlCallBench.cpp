// A call into the game state through `vl` from a script, beside a bare script function call of
// the same shape:
//  - vl.GameManager.get_daily_index() beside a plain object's function that returns a number;
//  - vl.GameManager.getUserInfo().getTotalCoin() beside two plain calls of that shape.
// Each iteration runs a script loop of kCallsPerLoop calls; figures are per call.

#include "FigureReporter.h"

#include "Classes/GameManager.h"
#include "Classes/gen/vorlap/jsb_vorlap_auto.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptVm.h"
#include "engine/script/bindings/EngineBindings.h"

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kCallsPerLoop = 1000;

const char* kLoops = R"(
var GM = vl.GameManager;
var bareRecord = { getTotalCoin: function () { return 1000; } };
var Bare = { get_daily_index: function () { return -1; }, getUserInfo: function () { return bareRecord; } };
function vlStatic(n) { var s = 0; for (var i = 0; i < n; ++i) s += GM.get_daily_index(); return s; }
function bareStatic(n) { var s = 0; for (var i = 0; i < n; ++i) s += Bare.get_daily_index(); return s; }
function vlRecord(n) { var s = 0; for (var i = 0; i < n; ++i) s += GM.getUserInfo().getTotalCoin(); return s; }
function bareRecordCall(n) { var s = 0; for (var i = 0; i < n; ++i) s += Bare.getUserInfo().getTotalCoin(); return s; }
)";

void runLoop(benchmark::State& state, const char* function) {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    JSContext* cx = host->getGlobalContext();
    JS::RootedObject global(cx, host->getGlobalObject());
    JS::RootedValue result(cx);
    JS::RootedValue count(cx, JS::Int32Value(kCallsPerLoop));
    for (auto _ : state) {
        if (!JS_CallFunctionName(cx, global, function, JS::HandleValueArray(count), &result)) {
            state.SkipWithError("the script loop failed");
            break;
        }
        benchmark::DoNotOptimize(result.get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCallsPerLoop);
}

void BM_VlStaticCall(benchmark::State& state) { runLoop(state, "vlStatic"); }
void BM_BareStaticCall(benchmark::State& state) { runLoop(state, "bareStatic"); }
void BM_VlRecordCall(benchmark::State& state) { runLoop(state, "vlRecord"); }
void BM_BareRecordCall(benchmark::State& state) { runLoop(state, "bareRecordCall"); }
BENCHMARK(BM_VlStaticCall);
BENCHMARK(BM_BareStaticCall);
BENCHMARK(BM_VlRecordCall);
BENCHMARK(BM_BareRecordCall);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    if (!engine::ScriptVm::initialise()) return 1;
    // The game state of a fresh player in a folder of its own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-vl-call";
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    vorlap::GameManager::getInstance();
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    engine::script::addEngineRegisterCallbacks(host);
    host->addRegisterCallback(vorlap::register_all_vorlap);
    if (!host->start()) return 1;
    {
        JS::RootedValue ignored(host->getGlobalContext());
        if (!host->evaluateString(kLoops, &ignored)) return 1;
    }

    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double perCall = 1e9 / kCallsPerLoop;
    reporter.printBeside("vl.GameManager.get_daily_index() per call", "BM_VlStaticCall",
                         "a bare script function of the same shape", "BM_BareStaticCall", "ns", perCall);
    reporter.printBeside("vl.GameManager.getUserInfo().getTotalCoin() per call", "BM_VlRecordCall",
                         "two bare script calls of the same shape", "BM_BareRecordCall", "ns", perCall);

    engine::ScriptHost::destroyInstance();
    engine::PoolManager::instance().currentPool().clear();
    engine::ScriptVm::shutDown();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
