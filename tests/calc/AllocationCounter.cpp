#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
size_t allocations = 0;
}

size_t AllocationCount()
{
    return allocations;
}

// Replaces the program's allocation functions so that a test can see whether
// code under test allocates.
void* operator new(size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
