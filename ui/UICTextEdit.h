#pragma once
// A text field as the dialog logic sees it: its text, whether the user may edit
// it, and the brackets around changes the logic makes itself. Texts are narrow
// strings of the system code page. It knows nothing of windows.
#include <string>

class UICTextEdit {
public:
    virtual ~UICTextEdit() {}
    virtual bool IsEnabled() = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEditable() = 0;
    virtual void SetEditable(bool editable) = 0;
    virtual void SetFocus() = 0;
    virtual void SetText(const char* text) = 0;
    virtual void GetText(std::string& text) = 0;
    // true ... false brackets a change of the logic's own, which the window then
    // does not report back as the user's; brackets nest.
    virtual void SetProgrammaticChange(bool programmatic) = 0;
};
