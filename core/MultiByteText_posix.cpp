#include "core/MultiByteText.h"

#include <cstring>

const char* NextMultiByteChar(const char* text)
{
    // UTF-8 continuation bytes are never ASCII, so a byte step finds the same bytes.
    return text + 1;
}

int CompareMultiByteText(const char* a, const char* b)
{
    return std::strcmp(a, b);
}
