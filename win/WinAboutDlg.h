#pragma once
// The about box: product name, the version from the program's version resource,
// the copyright line and the program's picture on white.
#include <windows.h>

#include <string>

#include "win/WinDialog.h"

class WinAboutDlg : public WinDialog {
public:
    explicit WinAboutDlg(WinDialogHost& host);
    ~WinAboutDlg() override;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // "Version " followed by the product version of the module's version
    // resource; the word and the blank alone without one.
    static std::string GetVersionText(HMODULE module);

private:
    void OnInitDialog(HWND window);
    void ReleaseResources();

    HBRUSH background = nullptr;
    HBITMAP picture = nullptr;
};
