// Heap allocations of the test process, for tests of code that must not allocate.
#pragma once

#include <cstdint>

namespace testing_support {

/// Every operator new of the process so far (over-aligned ones excepted): game code and
/// the standard containers all allocate through it.
uint64_t HeapAllocations();

}  // namespace testing_support
