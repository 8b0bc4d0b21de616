#pragma once
// Something that can show the user a message: the application, a dialog, or a
// test double. It only shows; choosing the text is the caller's business.
// Every message box is captioned with the product name (IDS_APP_NAME).

class MessageBoxProvider {
public:
    // Button sets.
    enum { kButtonsOK = 0, kButtonsOKCancel = 1, kButtonsYesNo = 2, kButtonsYesNoCancel = 3 };
    // Alert kinds; any other value shows no icon.
    enum { kAlertInformation = 1, kAlertInformation2 = 2, kAlertWarning = 3, kAlertError = 4 };
    // Default buttons; any other value (the system passes -1) makes the first one the default.
    enum { kDefaultCancel = 1, kDefaultNo = 3, kDefaultFirst = -1 };
    // The button pressed.
    enum { kResultOK = 0, kResultCancel = 1, kResultYes = 2, kResultNo = 3, kResultOther = -1 };

    virtual ~MessageBoxProvider() {}
    // Shows the user-interface text with this string ID.
    virtual int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) = 0;
    // Shows the given text.
    virtual int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) = 0;
};
