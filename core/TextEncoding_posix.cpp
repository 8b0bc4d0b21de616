#include "core/TextEncoding.h"

#include <cstring>
#include <new>

#include "core/Exception.h"

// The narrow encoding here is UTF-8, so both directions are copies.

namespace {

char* CopyText(const char* text)
{
    if (!text)
        text = "";
    size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy)
        throw MemoryException::GetInstance();
    std::memcpy(copy, text, size);
    return copy;
}

}  // namespace

char* UTF8ToMultiByte(const char* text)
{
    return CopyText(text);
}

char* MultiByteToUTF8(const char* text)
{
    return CopyText(text);
}
