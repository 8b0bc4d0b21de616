/*
 * Fetches the template through the provider's own virtual loader, then fills it into the caller's
 * string.
 */
#include "core/UIMessageProvider.h"

#include "core/MessageTemplate.h"

void FormatLoadedMessage(UIMessageProvider& provider, std::string& text, int messageID, MessageArgs args)
{
    std::string templateText;
    provider.LoadMessageText(messageID, templateText);
    FormatMessageTemplate(text, templateText.c_str(), args);
}
