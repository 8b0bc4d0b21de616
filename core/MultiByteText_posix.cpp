#include "core/MultiByteText.h"

#include <cstring>

// The narrow encoding here is UTF-8.

const char* NextMultiByteChar(const char* text)
{
    return NextUTF8Char(text);
}

int CompareMultiByteText(const char* a, const char* b)
{
    return std::strcmp(a, b);
}
