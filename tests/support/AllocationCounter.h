#pragma once

#include <cstddef>

namespace tests::support {

// Counts global operator new calls made while it lives. Every test program links this replacement of
// operator new, which counts only while a counter lives.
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

} // namespace tests::support
