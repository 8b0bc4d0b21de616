#pragma once
// The dialogs' logic over the real application in scratch folders: an
// application with a fixed clock and a switch that breaks virtual paths, and a
// preferences window whose combo boxes are the editor tests' fake lists, whose
// message boxes are recorded and answered, and whose keymap editor plays a
// script of the user's steps on the real editor logic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "core/PathException.h"
#include "settings/LangFileInfoCollection.h"
#include "ui/EditKeymapFixture.h"
#include "ui/PreferencesChoices.h"
#include "ui/PreferencesDlg.h"

namespace apptest {

class DialogTestApp : public TestApp {
public:
    using TestApp::TestApp;

    uint32_t GetSecondsSince1970() override { return clock; }
    bool IsTranslucentWindowSupported() override { return translucent; }
    void ExpandVirtualPath(Path& out, const Path& path) override
    {
        if (breakVirtualPaths)
            throw new PathExceptions::VirtualPathOutsideFolder(path.GetText());
        TestApp::ExpandVirtualPath(out, path);
    }

    uint32_t clock = 0x5f000000;
    bool translucent = true;
    bool breakVirtualPaths = false;
};

class RecordedSeparators : public ListSeparators {
public:
    void ClearSeparators() override { rows.clear(); }
    void AddSeparator(int row) override { rows.push_back(row); }
    std::vector<int> rows;
};

// What the user does in the keymap editor before pressing OK.
typedef std::function<void(keymaptest::FakeEditorWindow& editor)> EditorScript;

class FakePreferences : public PreferencesDlg {
public:
    explicit FakePreferences(DialogTestApp& app)
        : PreferencesDlg(app), app(app), boxes(log), editor(log, app)
    {
    }

    MessageBoxProvider* GetMessageBoxProvider() override { return &boxes; }

    // Opens the editor, plays the script and presses OK; when OK is refused the
    // user gives up with Cancel, answering the discard question with Yes.
    bool DoEditKeymap(bool readOnly, KeyMappings* mappings, const Path& saveFile) override
    {
        log.push_back(std::string("edit ") + (readOnly ? "read-only" : "writable"));
        editor.ResetControls();
        editor.SetUp(readOnly, &app.GetKeyNameDB());
        editor.SetKeyMappings(mappings);
        editor.SetSaveFile(saveFile);
        if (!editor.InitializeControls())
            return false;
        if (script)
            script(editor);
        if (editor.Commit())
            return true;
        editorStillOpen = true;
        editedButRefused = editor.IsModified();
        editor.boxes.answer = MessageBoxProvider::kResultYes;
        editor.ConfirmDiscard();
        return false;
    }
    void SetLanguageList(const LangFileInfoCollection* infos, const Path& current) override
    {
        languages = infos;
        PreferencesChoices::ShowLanguages(languageCombo, infos, current);
    }
    bool GetSelectedLanguage(Path& packPath) override
    {
        return PreferencesChoices::GetSelectedLanguage(&languageCombo, languages, boxes, packPath);
    }
    void SetKeymapList(const std::vector<KeymapInfo*>& infos, const Path& current) override
    {
        PreferencesChoices::ShowKeymaps(keymapCombo, separators, infos, current);
        UpdateKeymapButtons();
    }
    KeymapInfo* GetSelectedKeymap(bool reportError) override
    {
        return PreferencesChoices::GetSelectedKeymap(&keymapCombo, reportError ? &boxes : nullptr);
    }
    void EnableEditKeymap(bool enable) override { editEnabled = enable; }
    void EnableDuplicateKeymap(bool enable) override { duplicateEnabled = enable; }
    void EnableDeleteKeymap(bool enable) override { deleteEnabled = enable; }
    void SetOpacity(int value) override { opacity = value; }
    int GetOpacity() override { return opacity; }
    void EnableOpacity(bool enable) override { opacityEnabled = enable; }
    void SetEdgeSmoothing(int value) override { edgeSmoothing = value; }
    int GetEdgeSmoothing() override { return edgeSmoothing; }
    void EnableEdgeSmoothing(bool enable) override { edgeSmoothingEnabled = enable; }

    // The user picks the keymap row with this text.
    void ChooseKeymap(const std::string& title)
    {
        keymapCombo.selected = keymapCombo.Find(title);
        ASSERT_GE(keymapCombo.selected, 0) << title;
        UpdateKeymapButtons();
    }
    std::string SelectedKeymapText() const
    {
        int row = keymapCombo.selected;
        return row >= 0 ? keymapCombo.rows[static_cast<size_t>(row)].text : "<none>";
    }
    // "edit duplicate delete" as far as enabled.
    std::string Buttons() const
    {
        std::string text;
        for (const auto& button : {std::make_pair(editEnabled, "edit"), std::make_pair(duplicateEnabled, "duplicate"),
                                   std::make_pair(deleteEnabled, "delete")}) {
            if (button.first)
                text += text.empty() ? button.second : std::string(" ") + button.second;
        }
        return text;
    }

    DialogTestApp& app;
    keymaptest::Log log;
    keymaptest::FakeMessageBoxes boxes;
    keymaptest::FakeListBox languageCombo;
    keymaptest::FakeListBox keymapCombo;
    RecordedSeparators separators;
    const LangFileInfoCollection* languages = nullptr;
    keymaptest::FakeEditorWindow editor;
    EditorScript script;
    bool editorStillOpen = false;
    bool editedButRefused = false;
    bool editEnabled = false;
    bool duplicateEnabled = false;
    bool deleteEnabled = false;
    int opacity = 0;
    bool opacityEnabled = false;
    int edgeSmoothing = 0;
    bool edgeSmoothingEnabled = false;
};

// The user selects the function, captures the key and presses Assign.
inline void AssignInEditor(keymaptest::FakeEditorWindow& editor, int function, const KeyEventParameter& key)
{
    for (int row = 0; row < editor.functionList.GetCount(); ++row) {
        if (KeyFunc::kEditorOrder[editor.functionList.GetItemData(row)].function == function)
            editor.functionList.selected = row;
    }
    ASSERT_GE(editor.functionList.selected, 0);
    editor.RefreshCurrentKeys();
    editor.keyInput.SetKey(key);
    editor.AssignKey();
}

// A keymap file for the tests: title, platform and one binding.
inline std::string KeymapFile(const std::string& title, const char* platform = "Windows")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyMappings version=\"1\"><title>" + title +
           "</title><platform target=\"" + platform +
           "\"/><category name=\"MainWindow\"><key code=\"41\" modifiers=\"none\" function=\"A\"/></category>"
           "</keyMappings>\n";
}

}  // namespace apptest
