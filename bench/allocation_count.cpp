#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

namespace bench {

uint64_t allocation_count() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// The standard library's array and nothrow forms of new and delete call these; the aligned
// forms allocate apart, and the game has no over-aligned types.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
