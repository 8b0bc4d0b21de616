#pragma once
// Conversions between UTF-8, the encoding of every XML file, and the system's
// narrow encoding that the system calls take (the ANSI code page on Windows,
// UTF-8 on POSIX, where the conversions are copies). Malformed input and
// characters the narrow encoding lacks are replaced, never reported.
// Lack of memory throws the static MemoryException; nothing else fails.
#include <string>

// Each returns a new NUL-terminated text that the caller frees with delete[].
char* UTF8ToMultiByte(const char* text);
char* MultiByteToUTF8(const char* text);

void UTF8ToMultiByteString(std::string& out, const char* text);
// As UTF8ToMultiByteString, with a carriage return put before every line feed
// (for multi-line edit controls); carriage returns already present stay.
void UTF8ToMultiByteStringCRLF(std::string& out, const char* text);
void MultiByteToUTF8String(std::string& out, const char* text);

// True when the narrow encoding is UTF-8: on POSIX, and on Windows where the
// process code page is UTF-8.
bool IsNarrowEncodingUTF8();
// True when the bytes form UTF-8 as the standard allows it: no overlong forms,
// no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsWellFormedUTF8(const char* text, size_t length);
// Text of the given code page (a Windows code page number, such as 932 or 1252)
// in the narrow encoding; a code page the system does not know leaves the text
// as it is.
void CodePageToMultiByteString(std::string& out, unsigned int codePage, const std::string& text);
