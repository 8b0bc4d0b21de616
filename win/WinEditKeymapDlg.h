#pragma once
// The keymap editor window: the editor logic over the dialog's controls, run
// pseudo-modally so that the key-capture field's filter sees every key.
#include <windows.h>

#include "ui/EditKeymapDlg.h"
#include "win/WinControlAdapters.h"
#include "win/WinKeyInputEdit.h"
#include "win/WinPseudoModalDialog.h"

class WinEditKeymapDlg : public WinPseudoModalDialog, public EditKeymapDlg {
public:
    // Both are borrowed and must outlive the dialog.
    WinEditKeymapDlg(WinDialogHost& host, UIMessageSource& messages);

    // Catches what the logic lets out: a failure is shown and the dialog stays.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    MessageBoxProvider* GetMessageBoxProvider() override { return this; }
    UICTextEdit* GetKeymapNameEdit() override { return &nameEdit; }
    UICListBox* GetFunctionList() override { return &functionList; }
    UICListBox* GetCurrentKeyList() override { return &currentKeyList; }
    UICKeyInput* GetKeyInput() override { return &keyInput; }
    UICTextEdit* GetAssignedFunctionText() override { return &assignedFunction; }
    UICButton* GetAssignButton() override { return &assignButton; }
    UICButton* GetRemoveButton() override { return &removeButton; }
    UICButton* GetOKButton() override { return &okButton; }
    UICButton* GetCancelButton() override { return &cancelButton; }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam);
    // True when the command was the logic's to handle.
    bool OnCommand(int id, int code);

    UIMessageSource& messages;
    WinKeyInputEdit keyEdit;
    WinUICTextEdit nameEdit;
    WinUICListBox functionList;
    WinUICListBox currentKeyList;
    WinUICKeyInput keyInput;
    WinUICTextEdit assignedFunction;
    WinUICButton assignButton;
    WinUICButton removeButton;
    WinUICButton okButton;
    WinUICButton cancelButton;
};
