/*
 * Connects the dialog's controls to the editor logic. Initialization binds the controls and only
 * then lets the logic fill them; after that, WM_COMMAND notifications are turned into calls of the
 * logic. A command the logic does not keep goes on to the base class, which is how OK and Cancel
 * close the dialog. Exceptions from any of this end in WindowProc as a message box.
 */
#include "win/WinEditKeymapDlg.h"

#include <utility>

#include "core/ResourceID.h"
#include "ui/DialogFailure.h"
#include "win/WinDialogHost.h"

WinEditKeymapDlg::WinEditKeymapDlg(WinDialogHost& host, UIMessageSource& messages)
    : WinPseudoModalDialog(IDD_EDIT_KEYMAP, host),
      EditKeymapDlg(messages),
      messages(messages),
      keyEdit(host.GetMessageFilters())
{
}

LRESULT WinEditKeymapDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Shown over the editor rather than by the framework's guard; a refused OK
    // keeps the editor and its edits open.
    return CatchException([&] { return HandleMessage(window, message, wParam, lParam); },
                          [this](ExceptionHolder<> e) {
                              ShowDialogFailure(messages, this, std::move(e), MessageBoxProvider::kAlertWarning);
                          });
}

LRESULT WinEditKeymapDlg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(window, wParam, lParam);
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        break;
    case WM_DESTROY:
        // The child controls still exist during WM_DESTROY, so the edit can get its input context
        // back and the filter leaves the list.
        keyEdit.Detach();
        break;
    }
    return WinPseudoModalDialog::WindowProc(window, message, wParam, lParam);
}

LRESULT WinEditKeymapDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    WinPseudoModalDialog::WindowProc(window, WM_INITDIALOG, wParam, lParam);
    keyEdit.SetKeyNameDB(&GetKeyNames());
    keyEdit.Attach(GetDlgItem(window, IDC_KEY_CAPTURE));
    nameEdit.GetWinAdapter().Bind(window, IDC_KEYMAP_NAME);
    functionList.GetWinAdapter().Bind(window, IDC_FUNCTION_LIST);
    currentKeyList.GetWinAdapter().Bind(window, IDC_CURRENT_KEY_LIST);
    // Bound to the capture object and not to a control ID, because the key is held there; the edit
    // shows only its name.
    keyInput.GetWinAdapter().Bind(keyEdit);
    assignedFunction.GetWinAdapter().Bind(window, IDC_ASSIGNED_FUNCTION);
    assignButton.GetWinAdapter().Bind(window, IDC_ASSIGN_KEY);
    removeButton.GetWinAdapter().Bind(window, IDC_REMOVE_KEY);
    okButton.GetWinAdapter().Bind(window, IDOK);
    cancelButton.GetWinAdapter().Bind(window, IDCANCEL);
    InitializeControls();
    return TRUE;
}

bool WinEditKeymapDlg::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        // Passed on, which ends the dialog, only once the edits are saved.
        return !Commit();
    case IDCANCEL:
        // A confirmed discard gives false, so the command travels on and closes the dialog; a
        // declined one stops here.
        return !ConfirmDiscard();
    case IDC_KEYMAP_NAME:
        // Text set by code also raises EN_CHANGE. Without this test, filling the field would mark
        // the keymap as modified.
        if (code == EN_CHANGE && !nameEdit.GetWinAdapter().IsInProgrammaticChange())
            MarkModified();
        return code == EN_CHANGE;
    case IDC_FUNCTION_LIST:
        if (code == LBN_SELCHANGE && !functionList.GetWinAdapter().IsInProgrammaticChange())
            RefreshCurrentKeys();
        return code == LBN_SELCHANGE;
    case IDC_CURRENT_KEY_LIST:
        if (code == LBN_SELCHANGE && !currentKeyList.GetWinAdapter().IsInProgrammaticChange())
            OnCurrentKeySelected();
        return code == LBN_SELCHANGE;
    case IDC_KEY_CAPTURE:
        // A captured key arrives here indirectly: SetKey replaces the edit's text, which raises
        // EN_CHANGE. Pressing the same key again raises nothing, as SetKey returns early.
        if (code == EN_CHANGE && !keyInput.GetWinAdapter().IsInProgrammaticChange())
            UpdateAssignedFunction();
        return code == EN_CHANGE;
    case IDC_ASSIGN_KEY:
        AssignKey();
        return true;
    case IDC_REMOVE_KEY:
        UnassignKey();
        return true;
    }
    return false;
}
