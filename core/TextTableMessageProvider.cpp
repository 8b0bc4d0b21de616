#include "core/TextTableMessageProvider.h"

#include <new>

#include "core/Exception.h"

void TextTableMessageProvider::LoadMessageText(int messageID, std::string& text)
{
    // The entries are read directly rather than through TextTable::Find, which
    // belongs to the generated tables, so any table built by hand works too.
    const char* found = "";
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.entries[i].id == messageID && table.entries[i].text) {
            found = table.entries[i].text;
            break;
        }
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
