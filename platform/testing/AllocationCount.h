#pragma once

#include <cstddef>

namespace whiskora {

// Counts the heap allocations (operator new) this thread makes while it lives. Only programs linked
// with whiskora_allocation_count can make one: that library replaces the global operator new.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t value() const;

private:
    std::size_t start_;
    bool outer_;
};

}  // namespace whiskora
