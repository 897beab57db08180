// The script host's costs beside their peers:
//  - executeObjectEvent per call, beside a bare JS::Call of the same function in the same loop;
//  - starting the host with the engine's bindings, beside a bare context with a global;
//  - compiling and running a packed boot script through runScript, per KB of source, beside
//    evaluating the same plain text.

#include "FigureReporter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptVm.h"
#include "engine/script/bindings/EngineBindings.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <js/CompilationAndEvaluation.h>
#include <js/CompileOptions.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/SourceText.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The binding callbacks are added before start(), which is to run with them. Each benchmark ends
// its host with destroyInstance(), so the next call here has to register them again.
engine::ScriptHost* startHost() {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    engine::script::addEngineRegisterCallbacks(host);
    host->start();
    return host;
}

// No frame loop runs in this program to empty the pool, so the benchmarks clear it themselves.
void drainPool() { engine::PoolManager::instance().currentPool().clear(); }

// A layer whose script object counts the calls it gets.
struct CallTarget {
    explicit CallTarget(engine::ScriptHost* host) : cx(host->getGlobalContext()) {
        layer = engine::Layer::create();
        // Holds a reference of its own, so the layer lives as long as this struct whatever the
        // pool does; the destructor gives it back.
        layer->retain();
        JS::RootedObject object(cx, engine::script::scriptObjectFor(layer));
        JS::RootedObject global(cx, host->getGlobalObject());
        // The script text below reaches the layer's object through this global name. Its n is a
        // global too, which the benchmark reads at the end to count the calls.
        JS_DefineProperty(cx, global, "target", object, 0);
        JS::RootedValue ignored(cx);
        host->evaluateString("var n = 0; target.onTick = function (v) { n += v; };", &ignored);
    }
    ~CallTarget() { layer->release(); }
    JSContext* cx;
    engine::Layer* layer = nullptr;
};

// Both sides take turns in one loop, on the same host, target and function, so that they see the
// same machine and the same compiled function: kCallsPerTurn calls of one side, then of the other,
// the order alternating; each side's time is kept as a counter (nanoseconds per call), with their
// ratio.
constexpr int kCallsPerTurn = 200;

void BM_ExecuteObjectEventBesideBareCall(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::ScriptHost* host = startHost();
    {
        // The block around this ends the target and the rooted values before destroyInstance()
        // below, as a root must not outlive the context it was made on.
        CallTarget target(host);
        JSContext* cx = target.cx;
        JS::RootedObject owner(cx, engine::script::scriptObjectFor(target.layer));
        JS::RootedValue function(cx), result(cx);
        // Looked up once, outside the timing: the bare side calls the function it already holds,
        // while executeObjectEvent is given the event's name on every call.
        JS_GetProperty(cx, owner, "onTick", &function);
        JS::RootedValue one(cx, JS::Int32Value(1));
        Clock::duration event{}, bare{};
        bool eventFirst = true;
        int failures = 0;
        for (auto _ : state) {
            for (int side = 0; side < 2; ++side) {
                // The clock is read around a whole turn, so its cost is spread over 200 calls and
                // hardly shows in the time of one.
                const auto start = Clock::now();
                // While eventFirst is true, side 0 is the event and side 1 the bare call; while it
                // is false, side 0 is the bare call and side 1 the event. Either way both run once
                // per iteration.
                if ((side == 0) == eventFirst) {
                    for (int i = 0; i < kCallsPerTurn; ++i) failures += host->executeObjectEvent(target.layer, "onTick") != 1;
                    event += Clock::now() - start;
                } else {
                    for (int i = 0; i < kCallsPerTurn; ++i)
                        failures += !JS::Call(cx, owner, function, JS::HandleValueArray(one), &result);
                    bare += Clock::now() - start;
                }
            }
            eventFirst = !eventFirst;
        }
        // Every call of both sides ran the function once.
        JS::RootedValue n(cx);
        JS::RootedObject global(cx, host->getGlobalObject());
        // The function adds its argument to n, so the total is right only if each call of both
        // sides ran it with 1. Three iterations must give 2 * 200 * 3 = 1200. A large total may be
        // held as a double rather than an int32, hence isNumber().
        if (failures != 0 || !JS_GetProperty(cx, global, "n", &n) || !n.isNumber() ||
            n.toNumber() != 2.0 * kCallsPerTurn * double(state.iterations()))
            state.SkipWithError("a call did not run the function");
        // Calls of one side only, since event and bare each hold the time of their own turns.
        const double calls = double(state.iterations()) * kCallsPerTurn;
        const double eventNs = std::chrono::duration<double, std::nano>(event).count() / calls;
        const double bareNs = std::chrono::duration<double, std::nano>(bare).count() / calls;
        state.counters["event_ns"] = eventNs;
        state.counters["bare_ns"] = bareNs;
        if (bareNs > 0) state.counters["ratio"] = eventNs / bareNs;
    }
    engine::ScriptHost::destroyInstance();
    drainPool();
}
// With repetitions the library also forms the median of each counter. The median ratio is taken
// over the five ratios, so it need not equal the quotient of the two median times.
BENCHMARK(BM_ExecuteObjectEventBesideBareCall)->Repetitions(5);

void BM_HostStart(benchmark::State& state) {
    for (auto _ : state) {
        startHost();
        // Only the start is timed. The host still has to go in each iteration, or the next
        // startHost() would get the running instance instead of a new one.
        state.PauseTiming();
        engine::ScriptHost::destroyInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond);

// Relies on main() having initialised the script VM, since a context can't be made before that.
void BM_BareContextStart(benchmark::State& state) {
    static const JSClass kGlobal = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};
    for (auto _ : state) {
        JSContext* cx = JS_NewContext(JS::DefaultHeapMaxBytes);
        JS::InitSelfHostedCode(cx);
        {
            // The inner block leaves the realm and drops the rooted global before the context is
            // destroyed.
            JS::RealmOptions options;
            JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobal, nullptr, JS::FireOnNewGlobalHook, options));
            JSAutoRealm realm(cx, global);
            JS::InitRealmStandardClasses(cx);
        }
        state.PauseTiming();
        JS_DestroyContext(cx);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareContextStart)->Unit(benchmark::kMillisecond);

// A boot-like script of about `kilobytes` KB: scene-building functions, each called once.
std::string bootScript(int kilobytes) {
    std::string text = "var built = 0;\n";
    // The size is tested before each function is added, so the text ends a little above the limit.
    // The index makes each function different: number 100 is makePart100, which places its node at
    // (100, 220) with scale 1.1.
    for (int i = 0; text.size() < std::size_t(kilobytes) * 1024; ++i) {
        const std::string n = std::to_string(i);
        text += "function makePart" + n + "(parent) {\n"
                "  var node = engine.Node.create();\n"
                "  node.setPosition(" + n + " % 640, (" + n + " * 7) % 480);\n"
                "  node.setTag(" + n + ");\n"
                "  var settings = { name: 'part" + n + "', scale: 1 + " + n + " / 1000, visible: true };\n"
                "  node.setScale(settings.scale);\n"
                "  parent.addChild(node);\n"
                "  built += 1;\n"
                "}\n";
    }
    // Top-level functions are enumerable properties of the global, so this loop finds them by
    // prefix and calls each once. Running the script again on the same host redefines the same
    // names, so the number of calls doesn't grow.
    text += "var root = engine.Node.create();\nfor (var k in this) { if (k.indexOf('makePart') === 0) this[k](root); }\n";
    return text;
}

constexpr int kBootKilobytes = 64;

// Packing the text and writing the file come before the loop, so the timing covers runScript()
// alone.
void BM_RunPackedBootScript(benchmark::State& state) {
    const std::string text = bootScript(kBootKilobytes);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-script-boot";
    std::filesystem::create_directories(folder);
    vorlap_pack::Bytes file;
    vorlap_pack::Lzma86Filter filter;
    std::string error;
    if (!vorlap_pack::encodeResourceFile(vorlap_pack::Bytes(text.begin(), text.end()), file, filter, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string path = (folder / "boot-jsb.plist").string();
    // The stream is a temporary, closed at the end of this statement, so the file is completely
    // written before runScript() opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    engine::ScriptHost* host = startHost();
    for (auto _ : state) {
        if (!host->runScript(path.c_str())) state.SkipWithError("the boot script failed");
        state.PauseTiming();
        // Clears what the run left in the pool, so that it doesn't pile up over the iterations;
        // the plain peer does the same, also untimed.
        drainPool();
        state.ResumeTiming();
    }
    // Counts the bytes of the source text, not of the packed file, so the byte rate compares
    // directly with that of the plain text.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["source_kb"] = double(text.size()) / 1024;
    engine::ScriptHost::destroyInstance();
    drainPool();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RunPackedBootScript)->Unit(benchmark::kMillisecond);

void BM_EvaluatePlainBootScript(benchmark::State& state) {
    const std::string text = bootScript(kBootKilobytes);
    // The script creates engine nodes, so the plain side needs the full host with its bindings as
    // well.
    engine::ScriptHost* host = startHost();
    JSContext* cx = host->getGlobalContext();
    for (auto _ : state) {
        JS::CompileOptions options(cx);
        options.setFileAndLine("boot.js", 1);
        JS::SourceText<mozilla::Utf8Unit> source;
        JS::RootedValue result(cx);
        // Borrowed means the source neither copies nor frees the characters; text outlives the
        // loop, so they stay valid.
        if (!source.init(cx, text.data(), text.size(), JS::SourceOwnership::Borrowed) ||
            !JS::Evaluate(cx, options, source, &result))
            state.SkipWithError("the boot script failed");
        state.PauseTiming();
        drainPool();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    engine::ScriptHost::destroyInstance();
    drainPool();
}
BENCHMARK(BM_EvaluatePlainBootScript)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {}); // the boot script's nodes log nothing worth keeping
    if (!engine::ScriptVm::initialise()) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string events = "BM_ExecuteObjectEventBesideBareCall";
    const double ratio = reporter.counter(events, "ratio");
    // The target is checked on the unrounded ratio, so 1.304 prints as 1.30x and still counts as
    // missed.
    if (ratio > 0)
        std::printf("executeObjectEvent per call: %.1f ns | peer, bare JS::Call of the same function, in the same loop: "
                    "%.1f ns | ratio %.2fx, median of 5 (target at most 1.30x: %s)\n",
                    reporter.counter(events, "event_ns"), reporter.counter(events, "bare_ns"), ratio,
                    ratio <= 1.3 ? "met" : "missed");
    reporter.printBeside("script host start", "BM_HostStart", "bare context and global", "BM_BareContextStart", "ms", 1e3);
    // The text depends only on the size asked for, so building it again gives the length both
    // benchmarks ran. Scaling by 1e3 / kb turns seconds per run into milliseconds per KB: 0.0129 s
    // for 64.5 KB is 0.2 ms.
    const double kb = double(bootScript(kBootKilobytes).size()) / 1024;
    reporter.printBeside("packed boot script through runScript, per KB", "BM_RunPackedBootScript",
                         "plain text evaluated, per KB", "BM_EvaluatePlainBootScript", "ms", 1e3 / kb);
    // Comes after the benchmarks, which have destroyed their hosts and contexts by then; the
    // engine must not be shut down while a context is alive.
    engine::ScriptVm::shutDown();
    engine::setLogSink(nullptr);
    return 0;
}
