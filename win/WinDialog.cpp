/*
 * Takes the template module, the message texts and the monitors from the host at each use, keeping
 * no copy. Messages go to the framework first, and WM_INITDIALOG is then followed by a position
 * correction. Message boxes are delegated to a provider built for the one call.
 */
#include "win/WinDialog.h"

#include "win/WinDialogHost.h"
#include "win/WinMessageBoxProvider.h"
#include "win/WinMonitorInfo.h"

WinDialog::WinDialog(WORD templateID, WinDialogHost& host) : CTovDlg(templateID), host(host) {}

LRESULT WinDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The framework centres the dialog in this call, so a position corrected before it would be
    // lost.
    LRESULT result = CTovDlg::WindowProc(window, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        KeepOnMonitor();
    return result;
}

INT_PTR WinDialog::DoModal(HWND owner)
{
    return CTovDlg::DoModal(owner, host.GetDialogModule());
}

bool WinDialog::Create(HWND owner)
{
    return CTovDlg::Create(owner, host.GetDialogModule());
}

int WinDialog::DoMessageBox(int messageID, int buttons, int alert, int defaultButton)
{
    return WinMessageBoxProvider(MessageBoxOwner(), host.GetMessageTexts())
        .DoMessageBox(messageID, buttons, alert, defaultButton);
}

int WinDialog::DoMessageBox(const char* text, int buttons, int alert, int defaultButton)
{
    return WinMessageBoxProvider(MessageBoxOwner(), host.GetMessageTexts())
        .DoMessageBox(text, buttons, alert, defaultButton);
}

HWND WinDialog::MessageBoxOwner() const
{
    // A stored handle can outlast its window, so it is tested before it becomes an owner.
    HWND window = GetHWnd();
    return window && IsWindow(window) ? window : nullptr;
}

void WinDialog::KeepOnMonitor()
{
    const WinMonitorInfo* monitors = host.GetMonitorInfo();
    HWND window = GetHWnd();
    RECT bounds;
    POINT at;
    if (!monitors || !window || !GetWindowRect(window, &bounds) || !monitors->KeepOnMonitor(window, at))
        return;
    if (at.x == bounds.left && at.y == bounds.top)
        return;
    // SWP_NOSIZE makes the two zeros ignored; stacking order and activation stay as they are.
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
