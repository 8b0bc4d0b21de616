#pragma once
// Windows only: UTF-16 text of the wide ("W") system calls in the ANSI code page
// of the narrow calls, for the places where the wide call is the one that gives
// a whole answer (a long path in UTF-8 needs more bytes than MAX_PATH).
// Characters the code page lacks become its default character, as the narrow
// calls would make them. Lack of memory throws the static MemoryException.
#include <string>

// units may be -1 for a NUL-terminated text.
void WideToMultiByteString(std::string& out, const wchar_t* text, int units = -1);
void MultiByteToWideString(std::wstring& out, const char* text);
