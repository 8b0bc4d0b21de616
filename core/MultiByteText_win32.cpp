#include "core/MultiByteText.h"

#include <windows.h>

#include <new>
#include <string>

#include "core/Exception.h"

// The narrow system calls read text in the ANSI code page, which is fixed for the
// life of the process: UTF-8 where the manifest's request is honoured, the
// system's single- or double-byte code page elsewhere. The runtime library's
// multibyte functions are not used, since they know no UTF-8.

namespace {

enum CharacterRule { SingleByte, LeadByte, UTF8 };

struct AnsiCodePage {
    UINT codePage;
    CharacterRule rule;
};

const AnsiCodePage& Ansi()
{
    static const AnsiCodePage ansi = [] {
        UINT codePage = GetACP();
        CPINFO info = {};
        CharacterRule rule = SingleByte;
        if (codePage == CP_UTF8)
            rule = UTF8;
        else if (GetCPInfo(codePage, &info) && info.MaxCharSize > 1)
            rule = LeadByte;
        return AnsiCodePage{codePage, rule};
    }();
    return ansi;
}

// The text in UTF-16 with every letter in upper case, as the file systems
// compare names.
std::wstring Folded(const char* text)
{
    try {
        int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        if (units <= 1)
            return std::wstring();
        std::wstring wide(static_cast<size_t>(units), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], units);
        wide.resize(static_cast<size_t>(units) - 1);
        CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
        return wide;
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

}  // namespace

const char* NextMultiByteChar(const char* text)
{
    const AnsiCodePage& ansi = Ansi();
    if (ansi.rule == UTF8)
        return NextUTF8Char(text);
    // A lead byte just before the terminator is taken alone, so the walk never
    // steps past the end of a cut text.
    if (ansi.rule == LeadByte && IsDBCSLeadByteEx(ansi.codePage, static_cast<BYTE>(text[0])) && text[1] != '\0')
        return text + 2;
    return text + 1;
}

int CompareMultiByteText(const char* a, const char* b)
{
    return Folded(a).compare(Folded(b));
}
