#pragma once
// The system's clipboard for the UI logic: reads text (Unicode text converted
// to the ANSI code page, or plain text) and writes plain text. It owns a
// message-only window of its own, because a clipboard emptied without an owner
// window cannot be written. Opened only for one call at a time, and closed on
// every path.
#include <windows.h>

#include <string>

#include "ui/Clipboard.h"

class WinClipboard : public Clipboard {
public:
    // The owner window is made at the first use.
    WinClipboard();
    // Destroys the owner window; what was written stays on the clipboard.
    ~WinClipboard() override;

    bool GetText(std::string& text) override;
    void SetText(const std::string& text) override;

    WinClipboard(const WinClipboard&) = delete;
    WinClipboard& operator=(const WinClipboard&) = delete;

private:
    HWND Owner();

    HWND owner;
};
