#pragma once

// Counts the blocks asked of operator new on the calling thread while a piece of code runs, and
// keeps the call stacks of the first few. The test program that links AllocationCount.cpp
// replaces the global operator new to see every request. Only the calling thread counts: the GL
// driver's worker threads and the JVM are not ours.

#include <cstddef>
#include <functional>
#include <string>

namespace hosttest {

struct AllocationCount {
    std::size_t blocks = 0;
    // The symbolised call stacks of the first blocks counted, one stack a paragraph.
    std::string firstStacks;
};

AllocationCount allocationsDuring(const std::function<void()>& run);

} // namespace hosttest
