#pragma once
// A dialog bound to an object: the framework dialog procedure binds it at
// WM_INITDIALOG and unbinds it at WM_NCDESTROY, and the object's WindowProc is
// its dialog procedure (true means handled). The default centres the dialog and
// ends a modal one on OK and Cancel.
#include <windows.h>

#include "win/CTovWnd.h"

class CTovDlg : public CTovWnd {
public:
    explicit CTovDlg(WORD templateID);
    ~CTovDlg() override;

    // Dialog procedure: WM_NOTIFY reflected to the sender's object (its result
    // stored as the message result), WM_INITDIALOG centres on the parent or the
    // work area, OK and Cancel end a modal dialog; everything else is not handled.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The template comes from module, the current language module. The result is
    // the dialog's end code, -1 when it could not be shown.
    INT_PTR DoModal(HWND parent, HINSTANCE module);
    // Modeless; false when no window was created.
    bool Create(HWND parent, HINSTANCE module);

    WORD GetTemplateID() const { return templateID; }
    bool IsModal() const { return modal; }

    static INT_PTR CALLBACK FrameworkDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void CenterOnParent(HWND window);

    WORD templateID;
    bool modal;
};
