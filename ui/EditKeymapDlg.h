#pragma once
// The keymap editor's logic: the functions in the editor's order, the keys bound
// to the selected one, a captured key to assign or remove, and the keymap's name.
// It edits a working copy of the "MainWindow" bindings and writes it back into
// the keymap document (and, given a file, saves it there) only when the user
// confirms.
// The window supplies the controls through the accessors and forwards their
// events; the logic never sees a window.
#include <string>
#include <vector>

#include "core/Exception.h"
#include "core/Path.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyNameDB.h"

class KeyMappings;
class MessageBoxProvider;
class UIMessageSource;
class UICButton;
class UICKeyInput;
class UICListBox;
class UICTextEdit;

// Fills the current-keys list with the keys it visits. Each row's data is the
// index of its key in the copy it keeps, so a row never points into a table that
// has changed since.
class UpdateCurrentKeysListBox : public KeyMappingManager::KeyVisitor {
public:
    // All three are borrowed; the keys are appended to.
    UpdateCurrentKeysListBox(UICListBox& list, KeyNameDB& keyNames, std::vector<KeyEventParameter>& keys)
        : list(list), keyNames(keyNames), keys(keys) {}
    bool Visit(const KeyEventParameter& key) override;

private:
    UICListBox& list;
    KeyNameDB& keyNames;
    std::vector<KeyEventParameter>& keys;
};

class EditKeymapDlg {
public:
    // The message source is borrowed and must outlive the editor.
    explicit EditKeymapDlg(UIMessageSource& messages);
    virtual ~EditKeymapDlg();

    // The window's controls; null when the window has none.
    virtual MessageBoxProvider* GetMessageBoxProvider() = 0;
    virtual UICTextEdit* GetKeymapNameEdit() = 0;
    virtual UICListBox* GetFunctionList() = 0;
    virtual UICListBox* GetCurrentKeyList() = 0;
    virtual UICKeyInput* GetKeyInput() = 0;
    virtual UICTextEdit* GetAssignedFunctionText() = 0;
    virtual UICButton* GetAssignButton() = 0;
    virtual UICButton* GetRemoveButton() = 0;
    virtual UICButton* GetOKButton() = 0;
    virtual UICButton* GetCancelButton() = 0;

    // Before the window opens. The key names are borrowed; without them keys
    // are named by the system alone.
    void SetUp(bool readOnly, KeyNameDB* keyNames);
    // Before the window opens. The document is borrowed and must outlive the
    // editor; its bindings become the working copy. Raises NotReady for a
    // document that holds nothing.
    void SetKeyMappings(KeyMappings* keymap);
    // The file Commit saves the document to, so that the editor closes only once
    // the edits are safe on disk. Without one, saving is the caller's task.
    void SetSaveFile(const Path& file);

    // The window's entry points. None lets an exception out: a failure is shown
    // through GetMessageBoxProvider and the result is false. A failed
    // InitializeControls leaves the controls half filled; the window should close.
    bool InitializeControls();
    // The name edit changed by the user.
    void MarkModified();
    // The function selection changed.
    bool RefreshCurrentKeys();
    // The current-keys selection changed.
    bool OnCurrentKeySelected();
    // The key input changed by the user.
    bool UpdateAssignedFunction();
    bool AssignKey();
    bool UnassignKey();
    // OK: true when the window may close, that is the document holds the edits
    // and, with a save file, the file does too. False when the name is missing
    // or writing failed; the edits stay in the editor either way.
    bool Commit();
    // Cancel: true when the window may close; asks first when there are changes.
    bool ConfirmDiscard();

    bool IsModified() const { return modified; }

    EditKeymapDlg(const EditKeymapDlg&) = delete;
    EditKeymapDlg& operator=(const EditKeymapDlg&) = delete;

protected:
    // The names keys are shown with, for the window's key-capture field.
    KeyNameDB& GetKeyNames() { return keyNames ? *keyNames : ownKeyNames; }

private:
    template <class Action>
    bool Reported(Action action);
    bool ReportedStep(void (EditKeymapDlg::*step)());
    void ShowFailure(ExceptionHolder<> exception);

    void FillFunctionList();
    void UpdateAssignButton();
    void ShowAssignedFunction();
    void ShowCurrentKeys();
    void TakeSelectedKey();
    void ShowChangedBindings();
    void Assign();
    void Unassign();
    bool WriteBack();

    int GetSelectedFunction();
    bool GetSelectedKey(KeyEventParameter& key);
    KeyEventParameter GetInputKey();
    const std::string& GetFunctionText(int function) const;

    UIMessageSource& messages;
    bool modified = false;
    bool readOnly = false;
    KeyMappings* keymap = nullptr;
    KeyNameDB* keyNames = nullptr;
    KeyNameDB ownKeyNames;
    KeyMappingManager manager;
    Path saveFile;
    // Per row of the editor's function order, as the function list shows it.
    std::vector<std::string> functionTexts;
    // The keys the current-keys list shows, in its order.
    std::vector<KeyEventParameter> currentKeys;
};
