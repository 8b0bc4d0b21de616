#include "LiveAllocations.h"

#include <cstdlib>
#include <new>

namespace {
size_t live = 0;
}

size_t LiveAllocations()
{
    return live;
}

// The program's own allocation functions, so that every block is counted; the
// array and nothrow forms reach these through the library's defaults.
void* operator new(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++live;
    return p;
}

void operator delete(void* p) noexcept
{
    if (p) {
        --live;
        std::free(p);
    }
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}
