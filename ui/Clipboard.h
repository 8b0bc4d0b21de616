#pragma once
// The system's clipboard as the UI logic sees it: text in and text out, in the
// user-interface code page. It knows nothing of numbers or of the calculator.
#include <string>

class Clipboard {
public:
    virtual ~Clipboard() {}

    // False when the clipboard holds no text. Throws
    // UIControllerExceptions::ClipboardFailed when it cannot be read.
    virtual bool GetText(std::string& text) = 0;
    // Replaces what the clipboard holds by the text. Throws
    // UIControllerExceptions::ClipboardFailed when it cannot be written.
    virtual void SetText(const std::string& text) = 0;
};
