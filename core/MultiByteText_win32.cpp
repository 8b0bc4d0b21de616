#include "core/MultiByteText.h"

#include <mbctype.h>
#include <mbstring.h>

// The runtime library's multibyte code page starts as the ANSI code page, the
// one the narrow system calls use.

const char* NextMultiByteChar(const char* text)
{
    // A lead byte just before the terminator is taken alone, so the walk never
    // steps past the end of a cut text.
    if (_ismbblead(static_cast<unsigned char>(text[0])) && text[1] != '\0')
        return text + 2;
    return text + 1;
}

int CompareMultiByteText(const char* a, const char* b)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}
