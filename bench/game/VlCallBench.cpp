// A call into the game state through `vl` from a script, beside the same native work bound by
// hand with plain JS_DefineFunction and no binding templates:
//  - vl.GameManager.get_daily_index() beside a hand-written native that checks the count and
//    returns GameManager::get_daily_index();
//  - vl.GameManager.getUserInfo().getTotalCoin() beside two hand-written natives: one returns the
//    record's script object (looked up by the native pointer), the other checks that `this` is a
//    record object and returns its total coin.
// Each side runs script loops of kCallsPerLoop calls, in turn with the other; figures are per
// call. The results are summed and checked, so neither side's call can be dropped.

#include "FigureReporter.h"

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"
#include "Classes/gen/vorlap/jsb_vorlap_auto.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptVm.h"
#include "engine/script/bindings/EngineBindings.h"

#include <js/CallAndConstruct.h>
#include <js/Class.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr int kCallsPerLoop = 1000;

const char* kLoops = R"(
var GM = vl.GameManager;
function vlStatic(n) { var s = 0; for (var i = 0; i < n; ++i) s += GM.get_daily_index(); return s; }
function bareStatic(n) { var s = 0; for (var i = 0; i < n; ++i) s += Bare.get_daily_index(); return s; }
function vlRecord(n) { var s = 0; for (var i = 0; i < n; ++i) s += GM.getUserInfo().getTotalCoin(); return s; }
function bareRecordCall(n) { var s = 0; for (var i = 0; i < n; ++i) s += Bare.getUserInfo().getTotalCoin(); return s; }
)";

// ---- the hand-bound peer ----

bool reportCount(JSContext* cx) {
    JS_ReportErrorUTF8(cx, "wrong number of arguments");
    return false;
}

bool bareGetDailyIndex(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportCount(cx);
    args.rval().setInt32(vorlap::GameManager::get_daily_index());
    return true;
}

// A record's script object: one reserved slot with the native pointer.
const JSClass kBareRecordClass = {"BareRecord", JSCLASS_HAS_RESERVED_SLOTS(1)};

// What the peer keeps: the prototype of its record objects, and the table from native pointer to
// script object that any binding must keep. Emptied before the script host ends.
struct BarePeer {
    std::unique_ptr<JS::PersistentRootedObject> recordProto;
    std::unordered_map<const void*, std::unique_ptr<JS::PersistentRootedObject>> objects;
};
BarePeer& barePeer() {
    static BarePeer peer;
    return peer;
}

bool bareGetTotalCoin(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.thisv().isObject() || JS::GetClass(&args.thisv().toObject()) != &kBareRecordClass) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object");
        return false;
    }
    auto* record = JS::GetMaybePtrFromReservedSlot<vorlap::GameInfo>(&args.thisv().toObject(), 0);
    if (!record) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object");
        return false;
    }
    if (args.length() != 0) return reportCount(cx);
    args.rval().setInt32(record->getTotalCoin());
    return true;
}

bool bareGetUserInfo(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportCount(cx);
    vorlap::GameInfo* record = vorlap::GameManager::getUserInfo();
    BarePeer& peer = barePeer();
    auto found = peer.objects.find(record);
    if (found == peer.objects.end()) {
        JS::RootedObject proto(cx, *peer.recordProto);
        JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, &kBareRecordClass, proto));
        if (!object) return false;
        JS::SetReservedSlot(object, 0, JS::PrivateValue(record));
        found = peer.objects.emplace(record, std::make_unique<JS::PersistentRootedObject>(cx, object)).first;
    }
    args.rval().setObject(**found->second);
    return true;
}

bool defineBarePeer(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject bare(cx, JS_NewPlainObject(cx));
    if (!bare || !JS_DefineProperty(cx, global, "Bare", bare, JSPROP_ENUMERATE | JSPROP_READONLY)) return false;
    JS::RootedObject recordProto(cx, JS_NewPlainObject(cx));
    if (!recordProto) return false;
    barePeer().recordProto = std::make_unique<JS::PersistentRootedObject>(cx, recordProto);
    return JS_DefineFunction(cx, bare, "get_daily_index", bareGetDailyIndex, 0, JSPROP_ENUMERATE | JSPROP_PERMANENT) &&
           JS_DefineFunction(cx, bare, "getUserInfo", bareGetUserInfo, 0, JSPROP_ENUMERATE | JSPROP_PERMANENT) &&
           JS_DefineFunction(cx, recordProto, "getTotalCoin", bareGetTotalCoin, 0, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

// ---- the loops ----

// What one loop must sum to, so a call that was dropped or misrouted fails the benchmark.
int32_t expectedSum(const char* function) {
    const bool record = std::string(function).find("ecord") != std::string::npos;
    const int32_t each = record ? vorlap::GameManager::getUserInfo()->getTotalCoin() : vorlap::GameManager::get_daily_index();
    return each * kCallsPerLoop;
}

// One script loop of kCallsPerLoop calls; false when it failed or its sum is wrong.
bool runLoop(JSContext* cx, JS::HandleObject global, const char* function, int32_t expected) {
    JS::RootedValue result(cx);
    JS::RootedValue count(cx, JS::Int32Value(kCallsPerLoop));
    return JS_CallFunctionName(cx, global, function, JS::HandleValueArray(count), &result) && result.isNumber() &&
           result.toNumber() == double(expected);
}

// The `vl` loop and its peer's loop take turns in one benchmark loop, the order alternating, so
// that both see the same machine; each side's time is kept as a counter (nanoseconds per call),
// with their ratio.
void runPair(benchmark::State& state, const char* vlFunction, const char* bareFunction) {
    using Clock = std::chrono::steady_clock;
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    JSContext* cx = host->getGlobalContext();
    JS::RootedObject global(cx, host->getGlobalObject());
    const int32_t expected = expectedSum(vlFunction);
    Clock::duration vl{}, bare{};
    bool vlFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool vlSide = (side == 0) == vlFirst;
            const auto start = Clock::now();
            if (!runLoop(cx, global, vlSide ? vlFunction : bareFunction, expected)) {
                state.SkipWithError("a script loop failed or its sum is wrong");
                return;
            }
            (vlSide ? vl : bare) += Clock::now() - start;
        }
        vlFirst = !vlFirst;
    }
    const double calls = double(state.iterations()) * kCallsPerLoop;
    const double vlNs = std::chrono::duration<double, std::nano>(vl).count() / calls;
    const double bareNs = std::chrono::duration<double, std::nano>(bare).count() / calls;
    state.counters["vl_ns"] = vlNs;
    state.counters["bare_ns"] = bareNs;
    if (bareNs > 0) state.counters["ratio"] = vlNs / bareNs;
}

void BM_StaticCall(benchmark::State& state) { runPair(state, "vlStatic", "bareStatic"); }
void BM_RecordCall(benchmark::State& state) { runPair(state, "vlRecord", "bareRecordCall"); }
BENCHMARK(BM_StaticCall)->Repetitions(5);
BENCHMARK(BM_RecordCall)->Repetitions(5);

// The medians of the repetitions.
void printPair(const FigureReporter& reporter, const char* what, const char* name, const char* peerWhat,
               double targetRatio) {
    const double ratio = reporter.counter(name, "ratio");
    if (ratio <= 0) return;
    std::printf("%s: %.1f ns | peer, %s, in the same loop: %.1f ns | ratio %.2fx, median of 5", what,
                reporter.counter(name, "vl_ns"), peerWhat, reporter.counter(name, "bare_ns"), ratio);
    if (targetRatio > 0) std::printf(" (target at most %.2fx: %s)", targetRatio, ratio <= targetRatio ? "met" : "missed");
    std::printf("\n");
}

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
        JSContext* cx = host->getGlobalContext();
        JS::RootedObject global(cx, host->getGlobalObject());
        JS::RootedValue ignored(cx);
        if (!defineBarePeer(cx, global) || !host->evaluateString(kLoops, &ignored)) return 1;
    }

    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printPair(reporter, "vl.GameManager.get_daily_index() per call", "BM_StaticCall",
              "the same native bound with JS_DefineFunction", 1.3);
    printPair(reporter, "vl.GameManager.getUserInfo().getTotalCoin() per call", "BM_RecordCall",
              "the same two natives bound with JS_DefineFunction", 0);

    barePeer() = BarePeer();
    engine::ScriptHost::destroyInstance();
    engine::PoolManager::instance().currentPool().clear();
    engine::ScriptVm::shutDown();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
