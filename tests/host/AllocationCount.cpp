#include "AllocationCount.h"

#include <cstdlib>
#include <new>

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

inline void* allocate(std::size_t size) {
    Watch& watch = t_watch;
    if (watch.on) {
        if (watch.blocks < kKeptStacks) {
            // backtrace allocates nothing once it has been called before the watch began.
            watch.on = false;
            const int slot = static_cast<int>(watch.blocks);
            watch.depths[slot] = backtrace(watch.stacks[slot], kStackDepth);
            watch.on = true;
        }
        ++watch.blocks;
    }
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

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

// Every plain and nothrow form is replaced, so no block is freed by another allocator than its
// own (the sanitizers bring forms of their own).
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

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
