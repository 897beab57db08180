/*
 * Finds the largest size passed to noteAllocation while a callback runs, using one pair of
 * program-wide atomics, so a measurement cannot be nested in another or overlap it.
 */
#include "LargestAllocation.h"

#include "WatchedOperatorNew.h"

#include <atomic>

namespace {
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};
} // namespace

void vorlap_test::noteAllocation(std::size_t size) {
    if (!g_watching.load(std::memory_order_relaxed)) return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once a bigger size from another thread is
    // in place.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
}

namespace tiletest {

std::size_t largestAllocationDuring(const std::function<void()>& run) {
    g_largest = 0;
    g_watching = true;
    run();
    g_watching = false;
    return g_largest;
}

} // namespace tiletest
