#pragma once
// What a UTF-8 text becomes in the narrow encoding of the run (the ANSI code
// page under Windows, UTF-8 on POSIX), taken from the system rather than from
// the converters under test, for tests of stored files that run under several
// code pages. Test programs that use it add NarrowText_win32.cpp or
// NarrowText_posix.cpp of this folder.
#include <string>

// False when the text has characters the narrow encoding lacks.
bool InNarrowEncoding(const std::string& utf8, std::string& narrow);
