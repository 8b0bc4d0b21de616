/*
 * Turns a provider request into one MessageBoxA call. The overload taking an ID loads the text and
 * hands it to the overload taking a string, which adds the caption, converts the codes to flags
 * and maps the pressed button back. ShowBox is the single step that reaches the system, and a
 * subclass can replace it.
 */
#include "win/WinMessageBoxProvider.h"

#include <string>

#include "core/MessageBoxFlags.h"
#include "core/ResourceID.h"
#include "core/UIMessageProvider.h"

// The combined flags go to MessageBoxA untranslated, so a differing value must stop the build.
static_assert(MessageBoxFlags::ButtonsOK == MB_OK && MessageBoxFlags::ButtonsOKCancel == MB_OKCANCEL &&
                  MessageBoxFlags::ButtonsYesNo == MB_YESNO && MessageBoxFlags::ButtonsYesNoCancel == MB_YESNOCANCEL,
              "button flags are the system's");
static_assert(MessageBoxFlags::IconError == MB_ICONERROR && MessageBoxFlags::IconExclamation == MB_ICONEXCLAMATION &&
                  MessageBoxFlags::IconInformation == MB_ICONINFORMATION,
              "icon flags are the system's");
static_assert(MessageBoxFlags::DefaultSecond == MB_DEFBUTTON2 && MessageBoxFlags::DefaultThird == MB_DEFBUTTON3,
              "default-button flags are the system's");
// ToResult receives the system's button identifier as it is, so these must match too.
static_assert(MessageBoxFlags::PressedOK == IDOK && MessageBoxFlags::PressedCancel == IDCANCEL &&
                  MessageBoxFlags::PressedYes == IDYES && MessageBoxFlags::PressedNo == IDNO,
              "button identifiers are the system's");

WinMessageBoxProvider::WinMessageBoxProvider(HWND owner, UIMessageProvider& texts) : owner(owner), texts(texts) {}

int WinMessageBoxProvider::DoMessageBox(int messageID, int buttons, int alert, int defaultButton)
{
    std::string text;
    texts.LoadMessageText(messageID, text);
    return DoMessageBox(text.c_str(), buttons, alert, defaultButton);
}

int WinMessageBoxProvider::DoMessageBox(const char* text, int buttons, int alert, int defaultButton)
{
    std::string caption;
    texts.LoadMessageText(IDS_APP_NAME, caption);
    UINT flags = MessageBoxFlags::FromCodes(buttons, alert, defaultButton);
    // A null text is shown as an empty message.
    return MessageBoxFlags::ToResult(ShowBox(owner, text ? text : "", caption.c_str(), flags));
}

int WinMessageBoxProvider::ShowBox(HWND boxOwner, const char* text, const char* caption, UINT flags)
{
    return MessageBoxA(boxOwner, text, caption, flags);
}
