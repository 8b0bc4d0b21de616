#pragma once
// A push button as the dialog logic sees it: enabled or not, and its caption.
#include <string>

class UICButton {
public:
    virtual ~UICButton() {}
    virtual bool IsEnabled() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetFocus() = 0;
    virtual void SetText(const char* text) = 0;
    virtual void GetText(std::string& text) = 0;
};
