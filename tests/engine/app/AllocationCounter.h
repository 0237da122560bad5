#pragma once

#include <cstddef>

namespace engine::app::tests {

// Counts global operator new calls made while it lives (this test program replaces operator new).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace engine::app::tests
