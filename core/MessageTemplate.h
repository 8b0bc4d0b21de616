#pragma once
// Fills a message template whose placeholders name their argument by position,
// such as "Attribute \"%1:s%\" not specified for tag \"%0:s%\".", so translations
// may order the arguments freely. "%%" is a literal percent sign; a placeholder is
// "%" index ":" printf-conversion "%". Indexes are used from 0 upwards until the
// first missing one; later placeholders, and earlier occurrences of an index used
// twice, stay as written. It does not load templates; the message provider does.
//
// Templates are outside data (language packs), so each used placeholder must fit
// its argument: "s" with an optional "-" flag for a text; "d", "i", "u", "x" or
// "X" with flags from "-+ 0" ("#" too for "x" and "X") for a number; width and
// precision of at most three digits, no "*" and no length modifiers.
#include <string>

#include "core/MessageArg.h"

// Fills out from templateText and the arguments. Throws MessageFormatException
// carrying the template when a placeholder is not closed, does not fit its
// argument or has no argument, and the static MemoryException when the output
// cannot be held. Arguments beyond the used indexes are ignored.
void FormatMessageTemplate(std::string& out, const char* templateText, MessageArgs args);
