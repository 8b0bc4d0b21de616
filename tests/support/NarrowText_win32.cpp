/*
 * Converts UTF-8 through UTF-16 to the ANSI code page.
 */
#include "support/NarrowText.h"

#include <windows.h>

bool InNarrowEncoding(const std::string& utf8, std::string& narrow)
{
    wchar_t wide[1024] = {};
    char bytes[4096] = {};
    BOOL lost = FALSE;
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 1024);
    // The UTF-8 code page takes no question of lost characters.
    WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes, sizeof bytes, nullptr, GetACP() == CP_UTF8 ? nullptr : &lost);
    wchar_t back[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, bytes, -1, back, 1024);
    narrow = bytes;
    // Converting back also catches a character swapped for a similar one, which the lost flag may
    // not report.
    return !lost && std::wstring(back) == wide;
}
