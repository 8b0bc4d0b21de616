#pragma once
// Where the message box provider takes its texts by message ID: the user-interface
// texts of the current language. The application hands one in.
#include <string>

class WinMessageTextSource {
public:
    virtual ~WinMessageTextSource() {}
    // Fills text with the text of the ID (empty when it has none).
    virtual void LoadMessageText(int messageID, std::string& text) = 0;
};
