#pragma once
// Fills a message template whose placeholders name their argument by position,
// such as "Attribute \"%1:s%\" not specified for tag \"%0:s%\".", so translations
// may order the arguments freely. "%%" is a literal percent sign; a placeholder is
// "%" index ":" printf-conversion "%". Indexes are used from 0 upwards until the
// first missing one; later placeholders, and earlier occurrences of an index used
// twice, stay as written. It does not load templates; the message provider does.
#include <cstdarg>
#include <string>

// Fills out from templateText and the arguments. Throws MessageFormatException
// carrying the template when a placeholder is not closed, and the static
// MemoryException when the output cannot be held.
void FormatMessageTemplate(std::string& out, const char* templateText, va_list args);
