#include "LiveAllocations.h"

#include <cstdlib>
#include <new>

namespace {

size_t live = 0;

void* Allocate(size_t size) noexcept
{
    void* p = std::malloc(size ? size : 1);
    if (p)
        ++live;
    return p;
}

void Free(void* p) noexcept
{
    if (p) {
        --live;
        std::free(p);
    }
}

}  // namespace

size_t LiveAllocations()
{
    return live;
}

// Every form is replaced, not only the plain one: the library's defaults for
// the others are not guaranteed to reach it (a sanitizer brings its own).
void* operator new(size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    Free(p);
}

void operator delete[](void* p) noexcept
{
    Free(p);
}

void operator delete(void* p, size_t) noexcept
{
    Free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
