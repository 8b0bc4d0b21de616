#pragma once
// Name comparison for the DOM utilities: byte for byte, or ignoring the case of
// ASCII letters only (names are UTF-8, and no other letter is folded).
#include <cstddef>

namespace DOMUtils {

inline char FoldAsciiCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// a has length aLength; b is NUL-terminated.
inline bool NamesMatch(const char* a, size_t aLength, const char* b, bool ignoreCase)
{
    for (size_t i = 0; i < aLength; ++i, ++b) {
        if (!*b)
            return false;
        if (ignoreCase ? FoldAsciiCase(a[i]) != FoldAsciiCase(*b) : a[i] != *b)
            return false;
    }
    return *b == '\0';
}

}  // namespace DOMUtils
