#pragma once
// The base of the program's dialogs: a framework dialog from the current language
// module that, once centred, is pulled inside its monitor's work area, and that
// shows message boxes owned by itself. It holds no state of its own; what a dialog
// shows and decides is its subclass's and its logic's business.
#include <windows.h>

#include "core/MessageBoxProvider.h"
#include "win/CTovDlg.h"

class WinDialogHost;

class WinDialog : public CTovDlg, public virtual MessageBoxProvider {
public:
    // The host is borrowed and must outlive the dialog.
    WinDialog(WORD templateID, WinDialogHost& host);

    // WM_INITDIALOG centres the dialog and keeps it on its monitor; the rest is the
    // framework's.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The template comes from the host's current language module.
    INT_PTR DoModal(HWND owner);
    bool Create(HWND owner);

    // Owned by the dialog while its window exists, else by no window.
    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override;
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override;

protected:
    // Moves the dialog inside the work area of its nearest monitor.
    void KeepOnMonitor();
    WinDialogHost& GetHost() const { return host; }

private:
    HWND MessageBoxOwner() const;

    WinDialogHost& host;
};
