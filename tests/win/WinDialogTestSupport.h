#pragma once
// Helpers of the dialog and control tests: a dialog host over the test program's
// own templates, and a pump that runs queued messages through a host's filters the
// way the program's loops do.
#include <windows.h>

#include <string>

#include "core/ResourceID.h"
#include "win/WinDialogHost.h"
#include "win/WinMessageFilterList.h"
#include "core/UIMessageProvider.h"

namespace WinTest {

class FixedTexts : public UIMessageProvider {
public:
    void FormatMessageText(std::string& text, int messageID, MessageArgs args) override
    {
        FormatLoadedMessage(*this, text, messageID, args);
    }
    void LoadMessageText(int messageID, std::string& text) override
    {
        text = messageID == IDS_APP_NAME ? "Vemora" : "text " + std::to_string(messageID);
    }
};

class TestDialogHost : public WinDialogHost {
public:
    HINSTANCE GetDialogModule() override { return GetModuleHandleA(nullptr); }
    UIMessageProvider& GetMessageTexts() override { return texts; }
    const WinMonitorInfo* GetMonitorInfo() override { return monitors; }
    WinMessageFilterList& GetMessageFilters() override { return filters; }

    FixedTexts texts;
    const WinMonitorInfo* monitors = nullptr;
    WinMessageFilterList filters;
};

// Runs what is queued through the filters and the dialog's navigation, then returns.
inline void PumpThrough(WinMessageFilterList& filters, HWND dialog)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchLoopMessage(filters, dialog, message);
}

}  // namespace WinTest
