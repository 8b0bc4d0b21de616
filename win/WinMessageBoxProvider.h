#pragma once
// Shows messages with MessageBoxA: the provider's button, alert and default-button
// codes become the system's flags, every box is captioned with the product name,
// and the pressed button comes back as a provider result. It never fails in a way
// the caller sees: an unexpected answer is kResultOther.
#include <windows.h>

#include "core/MessageBoxProvider.h"

class UIMessageProvider;

class WinMessageBoxProvider : public MessageBoxProvider {
public:
    // owner may be null; texts is borrowed and gives the caption and texts by ID.
    WinMessageBoxProvider(HWND owner, UIMessageProvider& texts);

    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override;
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override;

    HWND GetOwner() const { return owner; }

protected:
    // The system's answer: MessageBoxA.
    virtual int ShowBox(HWND owner, const char* text, const char* caption, UINT flags);

private:
    HWND owner;
    UIMessageProvider& texts;
};
