/*
 * Lets the user change which keys call which main window function, working on a copy of the
 * bindings. SetKeyMappings imports them into the manager, Assign and Unassign change only the
 * manager, and WriteBack exports it to the keymap and saves the file. SetUp and SetKeyMappings
 * belong before InitializeControls, which reads what they set. The public steps run through
 * Reported, which shows a failure to the user. Item data ties both lists to their tables: a
 * function row holds its place in the editor order, a key row its index in currentKeys.
 */
#include "ui/EditKeymapDlg.h"

#include <new>
#include <utility>

#include "core/ButtonNumber.h"
#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "keymap/KeyMappings.h"
#include "keymap/MainWindowKeyFunc.h"
#include "ui/DialogFailure.h"
#include "ui/UICButton.h"
#include "ui/UICKeyInput.h"
#include "ui/UICListBox.h"
#include "ui/UICTextEdit.h"
#include "ui/UIMessageSource.h"

namespace {

const char kCategory[] = "MainWindow";

// Rows of the editor's function order, without the closing row.
int EditorRows()
{
    // Counted once, on the first call. The table ends at the row whose function is None, so None
    // never appears among the counted rows.
    static const int rows = [] {
        int count = 0;
        while (KeyFunc::kEditorOrder[count].function != ButtonNumber::None)
            ++count;
        return count;
    }();
    return rows;
}

// Brackets a change the logic makes to a control, also when the change throws:
// a bracket left open would make the window ignore the user's later changes.
template <class Control>
class ProgrammaticChange {
public:
    // A null control is allowed, so callers can pass on whatever the dialog's getter gave them.
    explicit ProgrammaticChange(Control* control) : control(control)
    {
        if (control)
            control->SetProgrammaticChange(true);
    }
    ~ProgrammaticChange()
    {
        if (control)
            control->SetProgrammaticChange(false);
    }
    // A copy would close the same bracket twice and upset the adapter's count.
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    Control* control;
};

void EnableButton(UICButton* button, bool enable)
{
    if (button)
        button->Enable(enable);
}

// The title is tidied on reading, so a name of blanks would read back as none.
bool IsBlank(const std::string& name)
{
    return name.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool UpdateCurrentKeysListBox::Visit(const KeyEventParameter& key)
{
    std::string name;
    keyNames.GetKeyDisplayName(key, name);
    // The key is stored first, so its index is the new size less one: the third key gets the data
    // 2. GetSelectedKey uses that number to find the key again.
    keys.push_back(key);
    list.AddItem(name.c_str(), static_cast<UICListBox::ItemData>(keys.size() - 1));
    return true;
}

EditKeymapDlg::EditKeymapDlg(UIMessageSource& messages) : messages(messages) {}

EditKeymapDlg::~EditKeymapDlg() = default;

void EditKeymapDlg::SetUp(bool readOnly, KeyNameDB* keyNames)
{
    this->readOnly = readOnly;
    this->keyNames = keyNames;
}

void EditKeymapDlg::SetKeyMappings(KeyMappings* keymap)
{
    this->keymap = keymap;
    // Cleared also for a null keymap, so that no bindings of an earlier one remain.
    manager.Clear();
    if (keymap) {
        MainWindowKeyFunc functions;
        manager.Import(*keymap, kCategory, functions);
    }
}

void EditKeymapDlg::SetSaveFile(const Path& file)
{
    saveFile = file;
}

template <class Action>
bool EditKeymapDlg::Reported(Action action)
{
    return CatchException(action, [this](ExceptionHolder<> e) { ShowFailure(std::move(e)); });
}

bool EditKeymapDlg::ReportedStep(void (EditKeymapDlg::*step)())
{
    // The steps return nothing, so reaching the end is what counts as success.
    return Reported([this, step] {
        (this->*step)();
        return true;
    });
}

void EditKeymapDlg::ShowFailure(ExceptionHolder<> exception)
{
    ShowDialogFailure(messages, GetMessageBoxProvider(), std::move(exception), MessageBoxProvider::kAlertWarning);
}

bool EditKeymapDlg::InitializeControls()
{
    return Reported([this] {
        // A dialog may lack a control; its getter then gives null and that part is skipped.
        if (UICTextEdit* name = GetKeymapNameEdit()) {
            std::string title;
            std::string text;
            if (keymap && keymap->GetTitle(title))
                UTF8ToMultiByteString(text, title.c_str());
            {
                ProgrammaticChange<UICTextEdit> change(name);
                name->SetText(text.c_str());
            }
            name->SetEditable(!readOnly);
        }
        // Both start disabled, and the later updates leave them alone when readOnly is set, so
        // they stay disabled in a keymap that is only viewed.
        EnableButton(GetAssignButton(), false);
        EnableButton(GetRemoveButton(), false);
        FillFunctionList();
        if (readOnly)
            EnableButton(GetOKButton(), false);
        // Set last, so that nothing done while filling the controls counts as a change by the
        // user.
        modified = false;
        return true;
    });
}

void EditKeymapDlg::FillFunctionList()
{
    // The texts are loaded before the list is touched, so a failed load does not leave it half
    // filled. They are needed without a list too, since GetFunctionText reads them.
    functionTexts.assign(EditorRows(), std::string());
    for (int row = 0; row < EditorRows(); ++row)
        messages.LoadMessageText(KeyFunc::kEditorOrder[row].stringID, functionTexts[row]);
    UICListBox* list = GetFunctionList();
    if (!list)
        return;
    ProgrammaticChange<UICListBox> change(list);
    list->Clear();
    for (int row = 0; row < EditorRows(); ++row)
        list->AddItem(functionTexts[row].c_str(), row);
    list->SetCurSel(-1);
}

void EditKeymapDlg::MarkModified()
{
    // A keymap that is only viewed never becomes modified, so ConfirmDiscard lets it go without a
    // question.
    if (!readOnly)
        modified = true;
}

bool EditKeymapDlg::RefreshCurrentKeys()
{
    return ReportedStep(&EditKeymapDlg::ShowCurrentKeys);
}

bool EditKeymapDlg::OnCurrentKeySelected()
{
    return ReportedStep(&EditKeymapDlg::TakeSelectedKey);
}

bool EditKeymapDlg::UpdateAssignedFunction()
{
    return ReportedStep(&EditKeymapDlg::ShowAssignedFunction);
}

bool EditKeymapDlg::AssignKey()
{
    return ReportedStep(&EditKeymapDlg::Assign);
}

bool EditKeymapDlg::UnassignKey()
{
    return ReportedStep(&EditKeymapDlg::Unassign);
}

bool EditKeymapDlg::Commit()
{
    // WriteBack gives its own answer, which is false also when the name is missing, so it does not
    // go through ReportedStep.
    return Reported([this] { return WriteBack(); });
}

bool EditKeymapDlg::ConfirmDiscard()
{
    return Reported([this] {
        if (!modified)
            return true;
        MessageBoxProvider* provider = GetMessageBoxProvider();
        // Nobody can be asked, so the changes are kept.
        if (!provider)
            return false;
        return provider->DoMessageBox(IDS_DISCARD_CHANGES, MessageBoxProvider::kButtonsYesNo,
                                      MessageBoxProvider::kAlertWarning,
                                      MessageBoxProvider::kDefaultNo) == MessageBoxProvider::kResultYes;
    });
}

void EditKeymapDlg::UpdateAssignButton()
{
    if (readOnly)
        return;
    // Assigning needs both a function and a key; a key code of 0 means that no key has been
    // entered.
    EnableButton(GetAssignButton(), GetSelectedFunction() != ButtonNumber::None && GetInputKey().GetCode() != 0);
}

void EditKeymapDlg::ShowAssignedFunction()
{
    UpdateAssignButton();
    UICTextEdit* text = GetAssignedFunctionText();
    if (!text)
        return;
    KeyEventParameter key = GetInputKey();
    // No key and an unbound key both end as None, for which GetFunctionText gives an empty text,
    // so the old function name is wiped.
    int function = key.GetCode() != 0 ? manager.FindFunction(key) : ButtonNumber::None;
    text->SetText(GetFunctionText(function).c_str());
}

void EditKeymapDlg::ShowCurrentKeys()
{
    UpdateAssignButton();
    // Emptied together with the list, because the rows' data are indexes into it.
    currentKeys.clear();
    if (UICListBox* list = GetCurrentKeyList()) {
        ProgrammaticChange<UICListBox> change(list);
        list->Clear();
        int function = GetSelectedFunction();
        if (function != ButtonNumber::None) {
            UpdateCurrentKeysListBox visitor(*list, GetKeyNames(), currentKeys);
            manager.VisitKeys(function, visitor);
        }
    }
    // The selection is read again after the refill, so that the Remove button fits the new rows.
    TakeSelectedKey();
}

void EditKeymapDlg::TakeSelectedKey()
{
    KeyEventParameter key;
    bool selected = GetSelectedKey(key);
    if (!readOnly)
        EnableButton(GetRemoveButton(), selected);
    // Without a selected row the key input keeps its key, so a key the user has just typed is not
    // lost.
    if (!selected)
        return;
    if (UICKeyInput* input = GetKeyInput()) {
        ProgrammaticChange<UICKeyInput> change(input);
        input->SetKey(key);
    }
    // The window ignores the input's change inside the bracket, so the assigned function has to be
    // refreshed here.
    ShowAssignedFunction();
}

void EditKeymapDlg::Assign()
{
    int function = GetSelectedFunction();
    KeyEventParameter key = GetInputKey();
    if (readOnly || function == ButtonNumber::None || key.GetCode() == 0)
        return;
    // The key already calls this function, so nothing changes and modified stays as it was.
    if (manager.FindFunction(key) == function)
        return;
    // A file may bind one key several times, and only the first binding counts:
    // the key leaves every function, also an unknown one, so the new binding wins.
    manager.RemoveKey(ButtonNumber::None, key);
    // Each pass takes the key from the function that currently answers for it. If one key is bound
    // to two functions, the second comes to light only when the first is gone. None ends the loop,
    // which is why bindings under None had to be removed beforehand.
    for (int old = manager.FindFunction(key); old != ButtonNumber::None; old = manager.FindFunction(key))
        manager.RemoveKey(old, key);
    manager.AddKey(function, key);
    modified = true;
    ShowChangedBindings();
}

void EditKeymapDlg::Unassign()
{
    int function = GetSelectedFunction();
    KeyEventParameter key;
    if (readOnly || function == ButtonNumber::None || !GetSelectedKey(key))
        return;
    // Only this function loses the key. If the file also binds it to another function, that one
    // may now answer, and the refresh below shows it.
    manager.RemoveKey(function, key);
    modified = true;
    ShowChangedBindings();
}

void EditKeymapDlg::ShowChangedBindings()
{
    {
        // This bracket encloses the one TakeSelectedKey may open on the same control; the adapter
        // counts them, so they can nest.
        ProgrammaticChange<UICKeyInput> change(GetKeyInput());
        ShowCurrentKeys();
    }
    // TakeSelectedKey returns early when no row is selected, which would leave the text as it was
    // before the change.
    ShowAssignedFunction();
}

bool EditKeymapDlg::WriteBack()
{
    // A keymap that may only be viewed is never written.
    if (readOnly)
        return true;
    UICTextEdit* nameEdit = GetKeymapNameEdit();
    std::string name;
    if (nameEdit)
        nameEdit->GetText(name);
    // Checked before the keymap is touched, so a refused name leaves title and bindings unchanged.
    // A dialog without a name field counts as having a blank name.
    if (IsBlank(name)) {
        if (MessageBoxProvider* provider = GetMessageBoxProvider())
            provider->DoMessageBox(IDS_ENTER_KEYMAP_NAME, MessageBoxProvider::kButtonsOK,
                                   MessageBoxProvider::kAlertWarning, MessageBoxProvider::kDefaultFirst);
        if (nameEdit)
            nameEdit->SetFocus();
        return false;
    }
    if (keymap) {
        std::string title;
        MultiByteToUTF8String(title, name.c_str());
        keymap->SetTitle(title.c_str());
        MainWindowKeyFunc functions;
        manager.Export(*keymap, kCategory, functions);
        // Title and bindings are both in the keymap by now. Without a save file the changes stay
        // in the keymap object.
        if (!saveFile.IsEmpty())
            keymap->Save(saveFile);
    }
    return true;
}

int EditKeymapDlg::GetSelectedFunction()
{
    UICListBox* list = GetFunctionList();
    int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return ButtonNumber::None;
    UICListBox::ItemData row = list->GetItemData(selected);
    // The row comes from the item data, not from the position in the list, and must lie within the
    // table before it is used as an index.
    if (row < 0 || row >= EditorRows())
        return ButtonNumber::None;
    return KeyFunc::kEditorOrder[row].function;
}

bool EditKeymapDlg::GetSelectedKey(KeyEventParameter& key)
{
    UICListBox* list = GetCurrentKeyList();
    int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return false;
    UICListBox::ItemData index = list->GetItemData(selected);
    // With three keys the indexes 0 to 2 are accepted. When the answer is false, key is left
    // untouched.
    if (index < 0 || static_cast<size_t>(index) >= currentKeys.size())
        return false;
    key = currentKeys[static_cast<size_t>(index)];
    return true;
}

KeyEventParameter EditKeymapDlg::GetInputKey()
{
    UICKeyInput* input = GetKeyInput();
    return input ? input->GetKey() : KeyEventParameter();
}

const std::string& EditKeymapDlg::GetFunctionText(int function) const
{
    static const std::string none;
    // The second limit covers calls made before FillFunctionList has loaded the texts. A function
    // missing from the table gets the empty text, which is static because a reference to it is
    // returned.
    for (int row = 0; row < EditorRows() && static_cast<size_t>(row) < functionTexts.size(); ++row) {
        if (KeyFunc::kEditorOrder[row].function == function)
            return functionTexts[static_cast<size_t>(row)];
    }
    return none;
}
