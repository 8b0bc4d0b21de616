/*
 * Lets the keymap editor's logic run without a real window. EditorTest owns the log, the texts,
 * the key names, the document and a FakeEditorWindow, which derives from the logic under test and
 * hands it the fake controls. The logic changes those controls through their overrides, while test
 * steps set their state directly or call Type and SetKey, and then call the logic where the list
 * or a button would. Message boxes and text focus go to one shared log. Opening follows a fixed
 * order: load, reset the controls, SetUp, SetKeyMappings, InitializeControls.
 */
#pragma once
// Recording controls, message boxes and texts for the keymap editor's logic, and
// a window that hands them to it and reports user changes back the way the real
// dialog does: a change of the name or of the captured key is reported unless
// the logic made it inside its programmatic-change brackets. Tests drive it with
// the user's steps ("select Clear", "press ctrl+2E", "assign") and read the
// bindings the editor writes into the keymap document.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchFiles.h"
#include "core/Exception.h"
#include "core/FileException.h"
#include "core/MessageBoxProvider.h"
#include "core/ResourceID.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyMappings.h"
#include "keymap/KeyNameDB.h"
#include "keymap/MainWindowKeyFunc.h"
#include "ui/EditKeymapDlg.h"
#include "ui/UICButton.h"
#include "ui/UICKeyInput.h"
#include "ui/UICListBox.h"
#include "ui/UICTextEdit.h"
#include "ui/UIMessageSource.h"

namespace keymaptest {

// Entries stay in the order the effects happened, and tests compare the whole vector, so an extra
// or swapped entry fails as well.
typedef std::vector<std::string> Log;

// The brackets of the logic's own changes; a change outside them is the user's.
class Brackets {
public:
    // Counts instead of keeping a flag, so brackets can nest: after two begins and one end the
    // depth is 1 and changes are still the logic's own. An end without a begin takes it to -1 and
    // fails at once.
    void Count(bool begin)
    {
        depth += begin ? 1 : -1;
        EXPECT_GE(depth, 0) << "a programmatic change ended that was not begun";
    }
    bool Open() const { return depth > 0; }
    int depth = 0;
};

class FakeTextEdit : public UICTextEdit {
public:
    FakeTextEdit(Log& log, const char* name) : log(log), name(name) {}

    bool IsEnabled() override { return enabled; }
    void Enable(bool enable) override { enabled = enable; }
    bool IsEditable() override { return editable; }
    void SetEditable(bool value) override { editable = value; }
    // Logs the control's name, so a test can tell which field got the focus.
    void SetFocus() override { log.push_back("focus " + name); }
    void SetText(const char* value) override
    {
        text = value;
        // The text is stored before the callback runs, so the handler reads the new value. The
        // callback may be unset, as it is for the assigned function text.
        if (!brackets.Open() && onChange)
            onChange();
    }
    void GetText(std::string& value) override { value = text; }
    void SetProgrammaticChange(bool programmatic) override { brackets.Count(programmatic); }

    // The user types a new text.
    void Type(const std::string& value)
    {
        // Skips the bracket check that SetText makes: typing is the user's change whatever the
        // logic is doing.
        text = value;
        if (onChange)
            onChange();
    }

    // Held by reference, so the log has to outlive the control.
    Log& log;
    std::string name;
    std::string text;
    bool enabled = true;
    bool editable = true;
    Brackets brackets;
    std::function<void()> onChange;
};

// Only keeps its state. It has no click, so tests call AssignKey or UnassignKey themselves, even
// while the button is disabled.
class FakeButton : public UICButton {
public:
    bool IsEnabled() override { return enabled; }
    void Enable(bool enable) override { enabled = enable; }
    void SetFocus() override {}
    void SetText(const char* value) override { text = value; }
    void GetText(std::string& value) override { value = text; }

    bool enabled = true;
    std::string text;
};

// Selection changes made through the list never notify, as with the system's lists.
class FakeListBox : public UICListBox {
public:
    struct Row {
        std::string text;
        ItemData data;
    };

    bool IsEnabled() override { return true; }
    void Enable(bool) override {}
    void SetFocus() override {}
    int GetCount() override { return static_cast<int>(rows.size()); }
    int AddItem(const char* text, ItemData data) override
    {
        // Throws before the row is added, so a failed call leaves the list as it was.
        if (failAdding)
            throw MemoryException::GetInstance();
        rows.push_back(Row{text, data});
        return GetCount() - 1;
    }
    void DeleteItem(int index) override
    {
        if (Exists(index))
            rows.erase(rows.begin() + index);
    }
    void Clear() override
    {
        rows.clear();
        // Clearing drops the selection too, so a refilled list starts with none until something
        // sets it.
        selected = -1;
    }
    void GetItemText(int index, std::string& text) override { text = Exists(index) ? rows[index].text : ""; }
    // An index outside the list gives -1 here and an empty text in GetItemText, so asking with the
    // -1 of "no selection" is harmless.
    ItemData GetItemData(int index) override { return Exists(index) ? rows[index].data : -1; }
    void SetItemData(int index, ItemData data) override
    {
        if (Exists(index))
            rows[index].data = data;
    }
    int GetCurSel() override { return selected; }
    // An index that doesn't exist clears the selection, which also makes -1 the way to deselect.
    void SetCurSel(int index) override { selected = Exists(index) ? index : -1; }
    // The list reports nothing to the window, but its brackets are still counted so that
    // ExpectBracketsClosed can check them.
    void SetProgrammaticChange(bool programmatic) override { brackets.Count(programmatic); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Row& row : rows)
            texts.push_back(row.text);
        return texts;
    }
    // Returns the first row with exactly this text, or -1 if there is none.
    int Find(const std::string& text) const
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == text)
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Row> rows;
    int selected = -1;
    Brackets brackets;
    bool failAdding = false;

private:
    bool Exists(int index) const { return index >= 0 && index < static_cast<int>(rows.size()); }
};

// Like the key-capture field: setting the key it already holds changes nothing
// and reports nothing.
class FakeKeyInput : public UICKeyInput {
public:
    bool IsEnabled() override { return true; }
    void Enable(bool) override {}
    void SetFocus() override {}
    void SetKey(const KeyEventParameter& value) override
    {
        // Code and modifiers must both be equal. Going from 30 to shift+30 is a change and is
        // reported.
        if (value.GetCode() == key.GetCode() && value.GetModifiers() == key.GetModifiers())
            return;
        key = value;
        // The new key is in place before the callback, because UpdateAssignedFunction reads it
        // back through GetKey.
        if (!brackets.Open() && onChange)
            onChange();
    }
    KeyEventParameter GetKey() override { return key; }
    void SetProgrammaticChange(bool programmatic) override { brackets.Count(programmatic); }

    KeyEventParameter key;
    Brackets brackets;
    std::function<void()> onChange;
};

class FakeMessageBoxes : public MessageBoxProvider {
public:
    explicit FakeMessageBoxes(Log& log) : log(log) {}

    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override
    {
        return Record("box " + std::to_string(messageID), buttons, alert, defaultButton);
    }
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override
    {
        // The quotes set a box shown by text apart from one shown by number, as in "box 'failure:
        // file'" against "box 10985".
        return Record(std::string("box '") + text + "'", buttons, alert, defaultButton);
    }

    Log& log;
    // Questions are refused unless a test sets another answer, so a discard that was asked about
    // does not go ahead by default.
    int answer = kResultNo;

private:
    int Record(const std::string& what, int buttons, int alert, int defaultButton)
    {
        // Builds entries such as "box 10985 buttons 2 alert 3 default 3". Tests compare them as
        // text, so keep the wording and order.
        log.push_back(what + " buttons " + std::to_string(buttons) + " alert " + std::to_string(alert) +
                      " default " + std::to_string(defaultButton));
        return answer;
    }
};

// The text of function n is "function n"; a failure is named by its kind.
class FakeMessages : public UIMessageSource {
public:
    void LoadMessageText(int messageID, std::string& text) override
    {
        if (failLoading)
            throw MemoryException::GetInstance();
        // Turns the ID back into the function number: IDS_FUNCTION_BASE + 17 gives "function 17".
        // Tests therefore don't depend on the real texts.
        text = "function " + std::to_string(messageID - IDS_FUNCTION_BASE);
    }
    void GenerateMessage(Exception* exception, std::string& message) override
    {
        // Names the kind of exception, so a test can tell a memory failure from a file failure.
        // Other kinds show their own message after the prefix.
        if (dynamic_cast<MemoryException*>(exception))
            message = "failure: memory";
        else if (dynamic_cast<FileException*>(exception))
            message = "failure: file";
        else
            message = std::string("failure: ") + exception->GetErrorMessage();
    }

    bool failLoading = false;
};

inline std::string FunctionText(int function)
{
    // Must give the same string as LoadMessageText above, because tests and the "select" step look
    // for rows by this text.
    return "function " + std::to_string(function);
}

// The editor's window: it owns the controls and reports the user's changes.
class FakeEditorWindow : public EditKeymapDlg {
public:
    // Passes the caller's log on to the boxes and the text fields, so their entries end up in one
    // sequence.
    FakeEditorWindow(Log& log, UIMessageSource& messages)
        : EditKeymapDlg(messages), boxes(log), nameEdit(log, "name"), assignedFunction(log, "assigned function")
    {
        // The callbacks keep a pointer to this window, so it must stay where it was built and not
        // be copied or moved.
        nameEdit.onChange = [this] { MarkModified(); };
        keyInput.onChange = [this] { UpdateAssignedFunction(); };
    }

    MessageBoxProvider* GetMessageBoxProvider() override { return Present(&boxes); }
    UICTextEdit* GetKeymapNameEdit() override { return Present(&nameEdit); }
    UICListBox* GetFunctionList() override { return Present(&functionList); }
    UICListBox* GetCurrentKeyList() override { return Present(&currentKeys); }
    UICKeyInput* GetKeyInput() override { return Present(&keyInput); }
    UICTextEdit* GetAssignedFunctionText() override { return Present(&assignedFunction); }
    UICButton* GetAssignButton() override { return Present(&assignButton); }
    UICButton* GetRemoveButton() override { return Present(&removeButton); }
    UICButton* GetOKButton() override { return Present(&okButton); }
    UICButton* GetCancelButton() override { return Present(&cancelButton); }

    // As a newly opened window has them.
    void ResetControls()
    {
        for (FakeTextEdit* edit : {&nameEdit, &assignedFunction}) {
            // Clears the member directly and not through SetText, which would call MarkModified
            // and make a fresh editor look changed.
            edit->text.clear();
            edit->enabled = edit->editable = true;
        }
        for (FakeListBox* list : {&functionList, &currentKeys})
            list->Clear();
        // Also set directly, so that no key change is reported while the window is being reset.
        keyInput.key = KeyEventParameter();
        // The buttons start enabled, so one that a test finds disabled after opening was disabled
        // by the logic.
        for (FakeButton* button : {&assignButton, &removeButton, &okButton, &cancelButton})
            button->enabled = true;
    }

    // Every bracket the logic opened is closed again.
    void ExpectBracketsClosed() const
    {
        EXPECT_EQ(0, nameEdit.brackets.depth) << "name edit";
        EXPECT_EQ(0, assignedFunction.brackets.depth) << "assigned function";
        EXPECT_EQ(0, functionList.brackets.depth) << "function list";
        EXPECT_EQ(0, currentKeys.brackets.depth) << "current keys";
        EXPECT_EQ(0, keyInput.brackets.depth) << "key input";
    }

    FakeMessageBoxes boxes;
    FakeTextEdit nameEdit;
    FakeTextEdit assignedFunction;
    FakeListBox functionList;
    FakeListBox currentKeys;
    FakeKeyInput keyInput;
    FakeButton assignButton;
    FakeButton removeButton;
    FakeButton okButton;
    FakeButton cancelButton;
    // A window built without any of the controls.
    bool withoutControls = false;

private:
    template <class T>
    T* Present(T* control)
    {
        // One flag switches off all getters together, because each of them returns its control
        // through here.
        return withoutControls ? nullptr : control;
    }
};

// The title and bindings go into the XML as they are, without escaping, so they must already be
// valid there.
inline std::string Keymap(const std::string& bindings, const char* title = "Test keys")
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyMappings version=\"1\"><title>") + title +
           "</title><platform target=\"Windows\"/><category name=\"MainWindow\">" + bindings +
           "</category></keyMappings>\n";
}

// Code and modifiers are written as the file spells them, for example "1B" and "ctrl+shift", with
// "none" for no modifier.
inline std::string Key(const char* code, const char* modifiers, const char* function)
{
    return std::string("<key code=\"") + code + "\" modifiers=\"" + modifiers + "\" function=\"" + function +
           "\"/>";
}

// The "MainWindow" bindings of a document as "code modifiers function".
inline std::vector<std::string> Bindings(KeyMappings& keymap)
{
    std::vector<std::string> bindings;
    // The enumerator belongs to the caller and is deleted below. The items it hands out are not
    // deleted here.
    Enumerator<KeyMappingItem>* items = keymap.CreateItemEnumerator("MainWindow");
    while (items->MoveNext()) {
        std::string code, modifiers, function;
        KeyMappingItem* item = items->GetCurrent();
        item->GetCode(code);
        item->GetModifiers(modifiers);
        item->GetFunction(function);
        // Gives entries such as "30 ctrl+shift 1" in enumeration order, which is how tests notice
        // that a moved key went to the end.
        bindings.push_back(code + " " + modifiers + " " + function);
    }
    delete items;
    return bindings;
}

// Names for the keys the tests press, so that no test depends on the system's.
const char kKeyNames[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyNames version=\"1\"><platform target=\"Windows\"/>"
    "<nameDef code=\"08\">BkSp</nameDef><nameDef code=\"1B\">Esc</nameDef><nameDef code=\"2E\">Del</nameDef>"
    "<nameDef code=\"30\">0</nameDef><nameDef code=\"31\">1</nameDef><nameDef code=\"41\">A</nameDef>"
    "<nameDef code=\"60\">Num 0</nameDef></keyNames>\n";

// Opens the editor on a keymap and plays the user's steps on it.
class EditorTest : public testing::Test {
protected:
    EditorTest() : window(log, messages)
    {
        // Loaded once for each test, before any Open, since SetUp takes a pointer to these names.
        keyNames.Load(ScratchFiles::WriteFile("editor-keynames.vmknw", kKeyNames));
    }
    ~EditorTest() override { window.ExpectBracketsClosed(); }

    void Open(const std::string& content, bool readOnly = false)
    {
        // KeyMappings loads from a path, so the content goes through a scratch file. Each Open
        // writes to the same name.
        OpenFile(ScratchFiles::WriteFile("editor.vmkxw", content), readOnly);
    }
    void OpenFile(const Path& file, bool readOnly = false)
    {
        keymap.Load(file);
        // Has to come before InitializeControls: the window is reused when a test opens several
        // keymaps, and the last row's texts, keys and button states must not carry over.
        window.ResetControls();
        window.SetUp(readOnly, &keyNames);
        window.SetKeyMappings(&keymap);
        // A failed ASSERT leaves only this function, so the calling test goes on with its next
        // line.
        ASSERT_TRUE(window.InitializeControls());
    }

    // Steps: "select F" picks the function of keymap name F ("select none"
    // clears the selection), "press [ctrl+][shift+][alt+]XX" captures a key, "key N"
    // picks row N of the current keys, "assign", "remove", "name TEXT" types a name.
    void Do(const std::string& step)
    {
        SCOPED_TRACE(step);
        std::istringstream words(step);
        std::string verb, argument;
        words >> verb;
        // Takes the rest of the line, so "name Saved keys" keeps its blank. For a step without an
        // argument it stays empty.
        std::getline(words >> std::ws, argument);
        if (verb == "select") {
            int function = MainWindowKeyFunc().NameToFunc(argument.c_str());
            // The function name becomes a number and then a row: "Clear" is 17, its text is
            // "function 17", and that is row 0. The selection is set directly because the fake
            // list never notifies, so RefreshCurrentKeys is called by hand afterwards.
            window.functionList.selected =
                argument == "none" ? -1 : window.functionList.Find(FunctionText(function));
            // A misspelt name stops here; otherwise the step would go on as if nothing were
            // selected.
            ASSERT_TRUE(argument == "none" || window.functionList.selected >= 0);
            EXPECT_TRUE(window.RefreshCurrentKeys());
        } else if (verb == "press") {
            // Runs outside any bracket, so the new key reaches UpdateAssignedFunction as the
            // user's.
            window.keyInput.SetKey(ParseKey(argument));
        } else if (verb == "key") {
            // The row number is used without a range check, so a step must name a row that is in
            // the list.
            window.currentKeys.selected = std::stoi(argument);
            EXPECT_TRUE(window.OnCurrentKeySelected());
        } else if (verb == "assign") {
            EXPECT_TRUE(window.AssignKey());
        } else if (verb == "remove") {
            EXPECT_TRUE(window.UnassignKey());
        } else if (verb == "name") {
            window.nameEdit.Type(argument);
        } else {
            FAIL() << "unknown step";
        }
    }
    void Play(const std::vector<std::string>& steps)
    {
        // A failed assertion inside Do ends just that step; the ones after it are still played.
        for (const std::string& step : steps)
            Do(step);
    }

    static KeyEventParameter ParseKey(std::string text)
    {
        int modifiers = 0;
        const struct {
            const char* prefix;
            int bit;
        } words[] = {{"ctrl+", 2}, {"shift+", 1}, {"alt+", 4}};
        // Each prefix is tried once, in this order, at the start of what is left. "ctrl+shift+30"
        // gives 2 + 1 = 3 and key 0x30, but with shift written first the "ctrl+" would stay in the
        // text.
        for (const auto& word : words) {
            if (text.compare(0, std::strlen(word.prefix), word.prefix) == 0) {
                modifiers |= word.bit;
                text.erase(0, std::strlen(word.prefix));
            }
        }
        return KeyEventParameter(static_cast<int32_t>(std::stoul(text, nullptr, 16)), modifiers);
    }

    Log log;
    FakeMessages messages;
    KeyNameDB keyNames;
    KeyMappings keymap;
    // Declared last and so destroyed first, while the log, texts, key names and document it refers
    // to still exist.
    FakeEditorWindow window;
};

}  // namespace keymaptest
