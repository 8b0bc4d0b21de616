#include "core/MultiByteText.h"

const char* FindMultiByteChar(const char* text, char c)
{
    for (const char* p = text; *p; p = NextMultiByteChar(p)) {
        if (*p == c)
            return p;
    }
    return nullptr;
}

const char* FindLastMultiByteChar(const char* text, char c)
{
    const char* found = nullptr;
    for (const char* p = text; *p; p = NextMultiByteChar(p)) {
        if (*p == c)
            found = p;
    }
    return found;
}
