#pragma once
// Makes the text the user reads for an exception: the exception's class picks a
// string ID, the message provider gives that text in the current language, and
// the exception's particulars fill its placeholders. It does not show anything
// itself except through ShowExceptionMessage, and never deletes the exception.
#include <string>

class Exception;
class MessageBoxProvider;
class UIMessageProvider;

class ExceptionMessageGenerator {
public:
    // Borrows provider (the application owns it); null until connected.
    explicit ExceptionMessageGenerator(UIMessageProvider* provider = nullptr) : provider(provider) {}
    void SetMessageProvider(UIMessageProvider* provider) { this->provider = provider; }

    // Replaces message with the user-visible text for ex. Never throws: a rule
    // that fails, or a missing provider, gives the general "an error occurred"
    // text followed by the exception's own technical text.
    void GenerateMessage(Exception* ex, std::string& message) const;

    // Shows the message for ex through box and returns the button pressed
    // (MessageBoxProvider's codes). The caller still Delete()s ex.
    int ShowExceptionMessage(MessageBoxProvider* box, Exception* ex, int buttons, int alert,
                             int defaultButton) const;

private:
    void ApplyRules(const Exception* ex, std::string& message) const;
    void MemoryMessage(const Exception* ex, std::string& message) const;
    void FallbackMessage(const Exception* ex, std::string& message) const;

    UIMessageProvider* provider;
};
