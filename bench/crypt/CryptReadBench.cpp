// The crypt read with flags 3 on a 1 MB script, beside its peer: the same file read, deciphered
// and decoded by liblzma the plainest way, in one loop. The two steps alone are timed too, so that
// the share of each shows.

#include "engine/files/FileUtils.h"

#include "Classes/crypt/CXTEA.h"
#include "Classes/crypt/ResourceKey.h"
#include "TempFolder.h"
#include "tools/vorlap-pack/Lzma86Encoder.h"

#include "FigureReporter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

using vorlap_test::Bytes;

// Script-like text with the variety of real game code: many identifiers, numbers and strings,
// so it compresses about as well as the game's own scripts (4 to 6 times).
std::string gameScript(std::size_t bytes) {
    // The fixed seed gives one build the same script on each run, so its times can be compared
    // from run to run.
    std::mt19937 random(1234);
    std::vector<std::string> words;
    const char* syllables[] = {"run", "coin", "gem", "drag", "on", "tile", "floor", "jump", "life", "score",
                               "menu", "lay", "er", "spr", "ite", "act", "ion", "map", "hint", "guide"};
    // The pool holds 600 names of one to three syllables and a number from 0 to 39, such as
    // "coingem7". The statements below draw on it again and again, and those repeats are what the
    // compressor finds.
    for (int i = 0; i < 600; ++i) {
        std::string word;
        const int parts = 1 + static_cast<int>(random() % 3);
        for (int p = 0; p < parts; ++p) word += syllables[random() % 20];
        words.push_back(word + std::to_string(random() % 40));
    }
    std::string text;
    while (text.size() < bytes) {
        const std::string& a = words[random() % words.size()];
        const std::string& b = words[random() % words.size()];
        switch (random() % 5) {
        case 0: text += "var " + a + " = " + std::to_string(random() % 100000) + ";\n"; break;
        case 1: text += a + "." + b + "(\"" + words[random() % words.size()] + "\", " + std::to_string(random() % 999) + ");\n"; break;
        case 2: text += "if (" + a + " > " + b + ") { " + a + " -= " + std::to_string(random() % 64) + "; }\n"; break;
        case 3: text += "function " + a + "(" + b + ") { return " + b + " * " + std::to_string(random() % 17) + "; }\n"; break;
        default: text += "this." + a + " = vl.GameManager.get_" + b + "();\n"; break;
        }
    }
    // The loop stops after the first statement that reaches the wanted size, so the text may run
    // past it. The cut makes the length exact and may split the last statement, which does no harm
    // because the text is never run as a script.
    text.resize(bytes);
    return text;
}

// Holds the same script in three stages: plain, compressed into a container, and that container
// enciphered as it lies on disk. The benchmarks take their inputs from here and check their
// results against the sizes of the earlier stages.
struct Fixture {
    vorlap_test::TempFolder folder;
    Bytes script;
    Bytes container;
    Bytes resource;
    std::string path;

    Fixture() {
        const std::string text = gameScript(1 << 20);
        script.assign(text.begin(), text.end());
        std::string error;
        if (!vorlap_pack::lzma86EncodeSmallest(script, container, error)) std::abort();
        // The buffer first gets the upper bound for the cipher's output. Encrypt then returns the
        // length it really wrote, and the second resize trims the buffer to that, so no padding
        // from the estimate reaches the file.
        resource.resize(vorlap::CXTEA::GetSafeEncryptOutBufferLength(container.size()));
        resource.resize(vorlap::CXTEA::Encrypt(container.data(), container.size(), resource.data(), resource.size(),
                                               vorlap::resourceKey()));
        path = folder.write("js_c/game.js", resource);
    }
};

Fixture& fixture() {
    // Built on the first call and then shared. Each benchmark calls this before its timing loop,
    // so the slow compression never counts as measured time.
    static Fixture f;
    return f;
}

void BM_CryptReadFlags3(benchmark::State& state) {
    Fixture& f = fixture();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (auto _ : state) {
        unsigned long size = 0;
        unsigned char* data = files->getCrpytFileData(f.path.c_str(), "rb", &size, 3);
        // SkipWithError marks the run as failed but does not leave the loop body. The lines below
        // still run, and delete[] on a null pointer does nothing.
        if (!data || size != f.script.size()) state.SkipWithError("crypt read failed");
        benchmark::DoNotOptimize(data);
        delete[] data;
    }
    // The rate counts bytes of plain script, not of the smaller file read, so it compares directly
    // with that of the two liblzma benchmarks.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.script.size()));
}

// liblzma's raw decode of a container into a new buffer of the script's size; false on failure.
bool rawDecode(const unsigned char* c, std::size_t size, std::size_t scriptSize) {
    // A raw LZMA stream does not carry its own length. The LZMA1EXT variant takes the expected
    // output size through its options, so the decoder knows where to stop.
    lzma_filter lzma{LZMA_FILTER_LZMA1EXT, nullptr};
    // Byte 0 of the container names the filter and bytes 1 to 5 hold the LZMA properties. On
    // success liblzma allocates the options, which belong to this function and are freed at its
    // end.
    if (lzma_properties_decode(&lzma, nullptr, c + 1, 5) != LZMA_OK) return false;
    auto* options = static_cast<lzma_options_lzma*>(lzma.options);
    lzma_set_ext_size(*options, scriptSize);
    // Room for the longest chain: x86, LZMA and the end mark. Filters are listed in encoding order
    // with LZMA last; decoding runs the other way, so the x86 step is undone on the decompressed
    // bytes.
    lzma_filter chain[3];
    int links = 0;
    if (c[0] == 1) chain[links++] = {LZMA_FILTER_X86, nullptr};
    chain[links++] = lzma;
    chain[links] = {LZMA_VLI_UNKNOWN, nullptr};
    auto* out = new unsigned char[scriptSize + 1];
    // The compressed data starts at byte 14. Bytes 6 to 13 are skipped, since the caller gives the
    // output size. Both inPos and size count from the start of the container, so size is passed
    // whole.
    std::size_t inPos = 14, outPos = 0;
    const bool decoded = lzma_raw_buffer_decode(chain, nullptr, c, &inPos, size, out, &outPos, scriptSize) == LZMA_OK;
    benchmark::DoNotOptimize(out);
    delete[] out;
    std::free(options);
    return decoded;
}

// The peer: the file read into memory, deciphered into a buffer of its own and decoded.
void BM_ReadDecipherDecode(benchmark::State& state) {
    Fixture& f = fixture();
    // Both buffers are made once outside the loop, so their allocation is not timed. The output
    // buffer is different: rawDecode allocates and frees it on each call.
    Bytes file(f.resource.size());
    Bytes container(vorlap::CXTEA::GetSafeDecryptOutBufferLength(f.resource.size()));
    for (auto _ : state) {
        FILE* in = std::fopen(f.path.c_str(), "rb");
        const bool read = in && std::fread(file.data(), 1, file.size(), in) == file.size();
        if (in) std::fclose(in);
        const uint32_t n = vorlap::CXTEA::Decrypt(file.data(), file.size(), container.data(), container.size(),
                                                  vorlap::resourceKey());
        // The order of the tests matters: the deciphered length must match the container's before
        // rawDecode is given those n bytes. A failed read is also caught here, after Decrypt has
        // run on whatever the buffer held.
        if (!read || n != f.container.size() || !rawDecode(container.data(), n, f.script.size()))
            state.SkipWithError("read, decipher or decode failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.script.size()));
}

// Its decode step alone, from memory.
void BM_LiblzmaRawDecode(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!rawDecode(f.container.data(), f.container.size(), f.script.size())) state.SkipWithError("raw decode failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.script.size()));
}

// Its decipher step alone, from memory.
void BM_Decipher(benchmark::State& state) {
    Fixture& f = fixture();
    Bytes out(vorlap::CXTEA::GetSafeDecryptOutBufferLength(f.resource.size()));
    for (auto _ : state) {
        const uint32_t n = vorlap::CXTEA::Decrypt(f.resource.data(), f.resource.size(), out.data(), out.size(),
                                                  vorlap::resourceKey());
        if (n != f.container.size()) state.SkipWithError("decipher failed");
        benchmark::DoNotOptimize(out.data());
    }
    // This rate counts enciphered input, unlike the other benchmarks here, because the cipher
    // never sees the decompressed script.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.resource.size()));
}

BENCHMARK(BM_CryptReadFlags3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDecipherDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiblzmaRawDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decipher)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Fixture& f = fixture();
    const double rawDecode = reporter.seconds("BM_LiblzmaRawDecode");
    const double decipher = reporter.seconds("BM_Decipher");
    std::printf("\n1 MB script, %zu-byte resource file (container filter %d)\n", f.resource.size(), f.container[0]);
    reporter.printBeside("crypt read, flags 3", "BM_CryptReadFlags3", "file read, deciphered and decoded by liblzma",
                         "BM_ReadDecipherDecode");
    // Both times must be positive because they are divisors below. The rates use decimal
    // megabytes: 1,048,576 bytes decoded in 2 ms print as 524.3 MB/s.
    if (decipher > 0 && rawDecode > 0)
        std::printf("its steps alone: decipher %.2f ms (%.1f MB/s of enciphered input), liblzma raw decode %.2f ms "
                    "(%.1f MB/s of output)\n",
                    decipher * 1e3, f.resource.size() / decipher / 1e6, rawDecode * 1e3, f.script.size() / rawDecode / 1e6);
    benchmark::Shutdown();
    return 0;
}
