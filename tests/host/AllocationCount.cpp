#include "AllocationCount.h"

#include "WatchedOperatorNew.h"

#include <cstdlib>

#include <cxxabi.h>
#include <execinfo.h>

namespace {

constexpr int kKeptStacks = 8;
constexpr int kStackDepth = 12;

struct Watch {
    bool on = false;
    std::size_t blocks = 0;
    void* stacks[kKeptStacks][kStackDepth] = {};
    int depths[kKeptStacks] = {};
};
thread_local Watch t_watch;

} // namespace

void vorlap_test::noteAllocation(std::size_t) {
    Watch& watch = t_watch;
    if (!watch.on) return;
    if (watch.blocks < kKeptStacks) {
        // backtrace allocates nothing once it has been called before the watch began.
        watch.on = false;
        const int slot = static_cast<int>(watch.blocks);
        watch.depths[slot] = backtrace(watch.stacks[slot], kStackDepth);
        watch.on = true;
    }
    ++watch.blocks;
}

namespace {

// "binary(mangled+0x12) [address]" with the name demangled, where it can be.
std::string readableFrame(const char* frame) {
    std::string line = frame;
    const std::size_t open = line.find('('), plus = line.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    int status = -1;
    char* name = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status);
    if (status == 0 && name) line = line.substr(0, open + 1) + name + line.substr(plus);
    std::free(name);
    return line;
}

} // namespace

namespace hosttest {

AllocationCount allocationsDuring(const std::function<void()>& run) {
    {
        // The first call loads the unwinder, which allocates: done here, outside the watch.
        void* warm[1];
        backtrace(warm, 1);
    }
    Watch& watch = t_watch;
    watch.blocks = 0;
    watch.on = true;
    run();
    watch.on = false;

    AllocationCount count;
    count.blocks = watch.blocks;
    const int kept = watch.blocks < kKeptStacks ? static_cast<int>(watch.blocks) : kKeptStacks;
    for (int i = 0; i < kept; ++i) {
        char** names = backtrace_symbols(watch.stacks[i], watch.depths[i]);
        if (!names) continue;
        // Frame 0 is operator new (allocate() is inlined into it): the caller starts at frame 1.
        for (int frame = 1; frame < watch.depths[i]; ++frame) count.firstStacks += "  " + readableFrame(names[frame]) + "\n";
        count.firstStacks += "\n";
        std::free(names);
    }
    return count;
}

} // namespace hosttest
