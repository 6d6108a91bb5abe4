#pragma once
// The benchmark program's count of heap allocations: it replaces the global operator new (every
// other form of new reaches it), so a benchmark can read how many allocations a stretch of work
// made. Only the benchmark program links this.

#include <cstdint>

namespace bench {

// Allocations made through operator new since the program started.
uint64_t allocation_count();

}  // namespace bench
