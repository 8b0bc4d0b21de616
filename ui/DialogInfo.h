#pragma once
// Names a dialog to UIController::ShowDialog by its resource ID; the controller
// makes the dialog object that belongs to the ID.

class DialogInfo {
public:
    virtual ~DialogInfo() {}
    virtual int GetDialogID() = 0;
};
