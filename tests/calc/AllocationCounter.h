#pragma once
// The number of operator new calls the test program has made so far.
#include <cstddef>

size_t AllocationCount();
