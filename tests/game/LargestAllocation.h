#pragma once

// The largest single block asked of operator new while a piece of code runs. The test program
// that links LargestAllocation.cpp replaces the global operator new to watch every request.

#include <cstddef>
#include <functional>

namespace tiletest {

std::size_t largestAllocationDuring(const std::function<void()>& run);

} // namespace tiletest
