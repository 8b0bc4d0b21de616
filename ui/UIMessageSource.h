#pragma once
// The texts dialog logic shows the user: a user-interface text by string ID, and
// the text for a failure. The application answers from the language in use; the
// logic neither knows nor cares where the texts come from.
#include <string>

class Exception;

class UIMessageSource {
public:
    virtual ~UIMessageSource() {}
    // Empty for an ID the language lacks; lack of memory throws MemoryException.
    virtual void LoadMessageText(int messageID, std::string& text) = 0;
    // The user-visible text for the exception, which stays the caller's to
    // Delete(). Never throws.
    virtual void GenerateMessage(Exception* exception, std::string& message) = 0;
};
