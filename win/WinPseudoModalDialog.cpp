#include "win/WinPseudoModalDialog.h"

#include "win/WinDialogHost.h"
#include "win/WinMessageFilterList.h"

WinPseudoModalDialog::WinPseudoModalDialog(WORD templateID, WinDialogHost& host) : WinDialog(templateID, host) {}

LRESULT WinPseudoModalDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        ShowWindow(window, SW_SHOW);
        return result;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndModal(LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return WinDialog::WindowProc(window, message, wParam, lParam);
}

INT_PTR WinPseudoModalDialog::DoModal(HWND newOwner)
{
    if (running || GetHWnd())
        return -1;
    owner = newOwner;
    endCode = 0;
    // An owner disabled already (by a dialog outside this one) stays disabled.
    bool ownerWasDisabled = owner && EnableWindow(owner, FALSE);
    // Before creation: WM_INITDIALOG may end the dialog at once.
    running = true;
    if (!Create(owner)) {
        running = false;
        if (owner && !ownerWasDisabled)
            EnableWindow(owner, TRUE);
        owner = nullptr;
        return -1;
    }
    RunModalLoop();
    running = false;
    // The owner comes back before the dialog goes, so that the system activates it
    // and not some other program's window. EndDialog may have enabled it already,
    // also an owner that a dialog outside this one keeps disabled.
    if (owner && IsWindow(owner))
        EnableWindow(owner, !ownerWasDisabled);
    if (HWND window = GetHWnd()) {
        ShowWindow(window, SW_HIDE);
        // Not Destroy(): the dialog must see its WM_DESTROY to let go of its controls.
        DestroyWindow(window);
    }
    owner = nullptr;
    return endCode;
}

void WinPseudoModalDialog::RunModalLoop()
{
    WinMessageFilterList& filters = GetHost().GetMessageFilters();
    MSG message;
    MSG ownerClose = {};
    // A dialog destroyed from outside ends the loop as well.
    while (running && GetHWnd()) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1)
            return;
        if (got == 0) {
            PostQuitMessage(int(message.wParam));
            return;
        }
        if (IsCloseOfOwner(message)) {
            // Asked as Cancel is, so a dialog with unsaved edits may ask first; one
            // that stays open keeps the close until it ends.
            ownerClose = message;
            SendMessageA(GetHWnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            continue;
        }
        DispatchLoopMessage(filters, GetHWnd(), message);
    }
    if (ownerClose.hwnd)
        PostMessageA(ownerClose.hwnd, ownerClose.message, ownerClose.wParam, ownerClose.lParam);
}

void WinPseudoModalDialog::EndModal(int code)
{
    endCode = code;
    running = false;
    if (HWND window = GetHWnd()) {
        // Wakes the loop should this run outside a message it dispatched.
        PostMessageA(window, WM_NULL, 0, 0);
        EndDialog(window, code);
    }
}

bool WinPseudoModalDialog::IsCloseOfOwner(const MSG& message) const
{
    bool close = message.message == WM_CLOSE ||
                 (message.message == WM_SYSCOMMAND && (message.wParam & 0xFFF0) == SC_CLOSE);
    if (!close || !message.hwnd)
        return false;
    for (HWND window = owner; window; window = GetWindow(window, GW_OWNER))
        if (window == message.hwnd)
            return true;
    return false;
}
