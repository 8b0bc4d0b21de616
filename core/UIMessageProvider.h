#pragma once
// Where the user-interface texts come from: the current language module's string
// table on Windows, a compiled-in TextTable elsewhere. A provider loads and fills
// texts by ID; which text an exception gets is ExceptionMessageGenerator's business.
#include <string>

#include "core/MessageArg.h"

class UIMessageProvider {
public:
    virtual ~UIMessageProvider() {}
    // The text with this string ID; empty when there is none. Throws the static
    // MemoryException when it cannot be held.
    virtual void LoadMessageText(int messageID, std::string& text) = 0;
    // The template with this string ID filled with args. Throws
    // MessageFormatException for a template that does not fit the arguments and
    // the static MemoryException when the text cannot be held.
    virtual void FormatMessageText(std::string& text, int messageID, MessageArgs args) = 0;
};

// Loads the template through the provider's LoadMessageText and fills it: how
// every provider does FormatMessageText.
void FormatLoadedMessage(UIMessageProvider& provider, std::string& text, int messageID, MessageArgs args);
