// The number of heap allocations the program made so far (malloc, calloc and realloc, operator new included).
#pragma once
#include <cstdint>

namespace qm::bench {
uint64_t AllocationCount();
}  // namespace qm::bench
