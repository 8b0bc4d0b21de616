#pragma once
// A dialog that behaves modally but runs the program's own nested message loop
// instead of the system's, so the application's message filters keep working
// while it is open (the keymap editor's key-capture field needs them). Its owner
// is disabled while it runs. A quit message seen by the loop ends the dialog and
// is posted again for the loops outside; a close aimed at the owner (or one of its
// owners) is first put to the dialog as Cancel and delivered only once the dialog
// has ended, so the owner never tears down windows and objects under a dialog
// that is still running, and edits are not lost without the dialog's question.
#include <windows.h>

#include "win/WinDialog.h"

class WinPseudoModalDialog : public WinDialog {
public:
    WinPseudoModalDialog(WORD templateID, WinDialogHost& host);

    // WM_INITDIALOG shows the dialog; OK and Cancel end the loop with their ID.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Disables the owner, runs the dialog until it ends, enables the owner again and
    // destroys the dialog. The end code: IDOK, IDCANCEL, 0 when the program quit
    // meanwhile, -1 when the dialog could not be created or is running already.
    INT_PTR DoModal(HWND owner);
    // The nested loop; returns once the dialog ended or the program quits.
    virtual void RunModalLoop();

    bool IsRunning() const { return running; }
    int GetEndCode() const { return endCode; }

protected:
    // Ends the loop with that code, as OK and Cancel do.
    void EndModal(int code);

private:
    bool IsCloseOfOwner(const MSG& message) const;

    int endCode = 0;
    bool running = false;
    HWND owner = nullptr;
};
