#include "core/MultiByteText.h"

const char* NextUTF8Char(const char* text)
{
    unsigned char lead = static_cast<unsigned char>(text[0]);
    int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    const char* next = text + 1;
    // A cut or malformed sequence ends at the first byte that does not continue
    // it, so the walk stays on the text and loses no ASCII byte.
    while (continuations-- > 0 && (static_cast<unsigned char>(*next) & 0xC0) == 0x80)
        ++next;
    return next;
}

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

size_t FitMultiByteText(const char* text, size_t maxBytes)
{
    size_t fits = 0;
    for (const char* p = text; *p;) {
        const char* next = NextMultiByteChar(p);
        size_t end = static_cast<size_t>(next - text);
        if (end > maxBytes)
            break;
        fits = end;
        p = next;
    }
    return fits;
}
