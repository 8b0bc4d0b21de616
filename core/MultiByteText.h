#pragma once
#include <cstddef>
// Character-wise walking of narrow system text. In a double-byte code page the
// second byte of a character may equal an ASCII byte such as "\" or "%", so
// searches for such bytes must step over whole characters; in UTF-8 (POSIX, and
// Windows where the process code page is UTF-8) a character takes up to four
// bytes, none of them ASCII but the first of a plain ASCII character. Cutting a
// text must not split a character in either.

// The character after the one at text (which is not the terminating NUL).
const char* NextMultiByteChar(const char* text);
// The same under the UTF-8 rule, whatever the system's code page: a lead byte
// with the continuation bytes that follow it, never stepping past the end.
const char* NextUTF8Char(const char* text);
// The first or last character equal to the ASCII byte c, or null.
const char* FindMultiByteChar(const char* text, char c);
const char* FindLastMultiByteChar(const char* text, char c);
// How many bytes of text the longest run of whole characters from its start
// takes that fits into maxBytes bytes (the terminator not counted).
size_t FitMultiByteText(const char* text, size_t maxBytes);
// Compares two texts ignoring letter case as the Windows file systems do (every
// script, not only ASCII); exactly on POSIX. 0 when equal, negative or positive
// otherwise.
int CompareMultiByteText(const char* a, const char* b);
