/*
 * Copies each text out of the borrowed table, turning an ID the table lacks into an empty text and
 * a failed allocation into the static MemoryException.
 */
#include "core/TextTableMessageProvider.h"

#include <new>

#include "core/Exception.h"

void TextTableMessageProvider::LoadMessageText(int messageID, std::string& text)
{
    const char* found = table.Find(messageID);
    if (!found) {
        found = "";
    }
    try {
        text = found;
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

void TextTableMessageProvider::FormatMessageText(std::string& text, int messageID, MessageArgs args)
{
    FormatLoadedMessage(*this, text, messageID, args);
}
