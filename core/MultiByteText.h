#pragma once
// Character-wise walking of narrow system text. In a double-byte code page the
// second byte of a character may equal an ASCII byte such as "\" or "%", so
// searches for such bytes must step over whole characters. On POSIX the text is
// UTF-8, whose multibyte sequences never contain ASCII bytes.

// The character after the one at text (which is not the terminating NUL).
const char* NextMultiByteChar(const char* text);
// The first or last character equal to the ASCII byte c, or null.
const char* FindMultiByteChar(const char* text, char c);
const char* FindLastMultiByteChar(const char* text, char c);
// Compares two texts ignoring letter case in the system code page on Windows;
// exactly on POSIX. 0 when equal, negative or positive otherwise.
int CompareMultiByteText(const char* a, const char* b);
