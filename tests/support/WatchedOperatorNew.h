#pragma once

// Replaces every plain and nothrow form of operator new and delete in the test program that links
// WatchedOperatorNew.cpp. Each allocation is first shown to noteAllocation, which that program
// defines (to count blocks, say, or to keep the largest), then served by malloc.
#include <cstddef>

namespace vorlap_test {

// Called on the allocating thread before each block is served; it must not allocate itself.
void noteAllocation(std::size_t size);

} // namespace vorlap_test
