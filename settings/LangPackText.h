#pragma once
// The texts a language pack answers (its code and display name) in the
// program's narrow encoding. A pack made for a single- or double-byte system
// answers in the ANSI code page of its language; where the program's own code
// page is UTF-8, such text is converted from that code page. Text that already
// is UTF-8, and any text where the program runs in an ANSI code page of its
// own, stays as the pack gave it.
#include <string>

// packCodePage: the ANSI code page of the pack's language, 0 when unknown.
void PackTextToNarrow(std::string& text, unsigned int packCodePage);
