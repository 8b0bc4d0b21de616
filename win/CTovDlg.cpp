/*
 * Binds a dialog window to its C++ object and routes the window's messages there. DoModal and
 * Create pass the object as the creation parameter; FrameworkDialogProc takes it from
 * WM_INITDIALOG, enters it in the window map and then finds it by handle until WM_NCDESTROY
 * removes it. The default WindowProc reflects notifications, centres the dialog and ends a modal
 * one on OK or Cancel.
 */
#include "win/CTovDlg.h"

#include "ui/WindowPlacement.h"
#include "win/CTovGuard.h"
#include "win/CTovWndMap.h"

CTovDlg::CTovDlg(WORD templateID) : templateID(templateID), modal(true) {}

CTovDlg::~CTovDlg() = default;

INT_PTR CTovDlg::DoModal(HWND parent, HINSTANCE module)
{
    if (GetHWnd())
        return -1;
    // Set before the window exists, because the dialog procedure may read it while the call below
    // is still running.
    modal = true;
    return DialogBoxParamA(module, MAKEINTRESOURCEA(templateID), parent, FrameworkDialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool CTovDlg::Create(HWND parent, HINSTANCE module)
{
    if (GetHWnd())
        return false;
    modal = false;
    return CreateDialogParamA(module, MAKEINTRESOURCEA(templateID), parent, FrameworkDialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

LRESULT CTovDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (!ReflectNotify(window, wParam, lParam, result))
            return FALSE;
        // A dialog procedure's return value only says whether the message was handled; the answer
        // itself travels in DWLP_MSGRESULT.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_INITDIALOG:
        CenterOnParent(window);
        return FALSE;
    case WM_COMMAND:
        // EndDialog belongs to modal dialogs, so a modeless one gets FALSE here. The button's ID
        // becomes the result of DoModal.
        if (modal && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CTovDlg::CenterOnParent(HWND window)
{
    RECT reference;
    HWND parent = GetParent(window);
    // Without a usable parent the primary monitor's work area is the reference.
    if (!parent || !GetWindowRect(parent, &reference))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &reference, 0);
    RECT own;
    GetWindowRect(window, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    SurfacePoint at = WindowPlacement::CenterOn(
        SurfaceRect{reference.left, reference.top, reference.right, reference.bottom}, width, height);
    MoveWindow(window, at.x, at.y, width, height, FALSE);
}

INT_PTR CALLBACK CTovDlg::FrameworkDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CTovWndMap& map = CTovWndMap::GetInstance();
    CTovWnd* object;
    if (message == WM_INITDIALOG) {
        CTovDlg* dialog = reinterpret_cast<CTovDlg*>(lParam);
        if (!dialog)
            return FALSE;
        // A window missing from the map could not find its object for later messages, so it is
        // closed at once; a modal caller sees IDCANCEL.
        if (!map.Add(window, dialog)) {
            if (dialog->modal)
                EndDialog(window, IDCANCEL);
            else
                DestroyWindow(window);
            return FALSE;
        }
        dialog->hWnd = window;
        object = dialog;
    } else if (message == WM_NCDESTROY) {
        object = map.Remove(window);
    } else {
        object = map.Find(window);
    }
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object and are left
    // to the default handling.
    if (!object)
        return FALSE;
    INT_PTR result = CTovGuard::Call([&] { return object->WindowProc(window, message, wParam, lParam); });
    // Comes last: the object has handled its final message, the result is already saved, and the
    // object is not touched again.
    if (message == WM_NCDESTROY)
        object->Unbound();
    return result;
}
