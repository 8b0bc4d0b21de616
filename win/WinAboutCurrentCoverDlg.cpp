/*
 * Connects the cover information logic to a Windows dialog: Init runs after the base class has
 * handled WM_INITDIALOG, Terminate before it handles WM_DESTROY, and ShowCoverInfo writes the
 * texts into the controls.
 */
#include "win/WinAboutCurrentCoverDlg.h"

#include "core/ResourceID.h"

WinAboutCurrentCoverDlg::WinAboutCurrentCoverDlg(WinDialogHost& host, CoverManager& coverManager)
    : WinDialog(IDD_ABOUT_COVER, host), AboutCurrentCoverDlg(coverManager)
{
}

LRESULT WinAboutCurrentCoverDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        Init();
        return result;
    }
    case WM_DESTROY:
        Terminate();
        break;
    }
    return WinDialog::WindowProc(window, message, wParam, lParam);
}

void WinAboutCurrentCoverDlg::ShowCoverInfo(const CoverDef* def)
{
    // Without a bound window there are no controls to fill, so the call does nothing.
    HWND window = GetHWnd();
    if (!window)
        return;
    CoverInfoTexts texts = CoverInfoTexts::From(def);
    SetDlgItemTextA(window, IDC_COVER_NAME, texts.name.c_str());
    SetDlgItemTextA(window, IDC_COVER_DESCRIPTION, texts.description.c_str());
    SetDlgItemTextA(window, IDC_COVER_AUTHOR, texts.author.c_str());
}
