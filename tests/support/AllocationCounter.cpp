/*
 * Replaces the global allocation operators with malloc and free, and adds to a process-wide total
 * while at least one counter lives. Each counter reports the total less its value at construction,
 * so nested counters work, and allocations of other threads are included.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
std::atomic<int> g_counters{0};

void* Allocate(std::size_t size) {
    if (g_counters.load(std::memory_order_relaxed) > 0) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // A request for zero bytes asks for one, because malloc(0) may return null while operator new
    // must not.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace tests::support {

AllocationCounter::AllocationCounter()
    : _start(g_allocations.load()) {
    ++g_counters;
}
AllocationCounter::~AllocationCounter() {
    --g_counters;
}
std::size_t AllocationCounter::Count() const {
    return g_allocations.load() - _start;
}

} // namespace tests::support
