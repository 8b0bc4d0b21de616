/*
 * Joins two bases: WinDialog brings the window and its messages, PreferencesDlg the logic, which
 * reaches the controls through the overrides declared here. The dialog is also its own message box
 * provider. The language collection and the application are borrowed, while the combo box wrappers
 * and the keymap separators belong to the dialog.
 */
#pragma once
// The preferences window: opacity and edge-smoothing sliders, the language and
// keymap combo boxes and the keymap buttons over the preferences logic.
#include <windows.h>

#include "ui/PreferencesChoices.h"
#include "ui/PreferencesDlg.h"
#include "win/WinComboListSeparators.h"
#include "win/WinControlAdapters.h"
#include "win/WinDialog.h"

class WinVemoraApp;

class WinPreferencesDlg : public WinDialog, public PreferencesDlg {
public:
    // The application is borrowed and must outlive the dialog.
    explicit WinPreferencesDlg(WinVemoraApp& app);

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    MessageBoxProvider* GetMessageBoxProvider() override { return this; }
    bool DoEditKeymap(bool readOnly, KeyMappings* mappings, const Path& saveFile) override;
    void SetLanguageList(const LangFileInfoCollection* infos, const Path& current) override;
    bool GetSelectedLanguage(Path& packPath) override;
    void SetKeymapList(const std::vector<KeymapInfo*>& infos, const Path& current) override;
    KeymapInfo* GetSelectedKeymap(bool reportError) override;
    void EnableEditKeymap(bool enable) override;
    void EnableDuplicateKeymap(bool enable) override;
    void EnableDeleteKeymap(bool enable) override;
    void SetOpacity(int opacity) override;
    int GetOpacity() override;
    void EnableOpacity(bool enable) override;
    void SetEdgeSmoothing(int edgeSmoothing) override;
    int GetEdgeSmoothing() override;
    void EnableEdgeSmoothing(bool enable) override;

private:
    // The separator lines as the choices draw them.
    class Separators : public ListSeparators {
    public:
        // Only forwards to the combo's separators and does not own them.
        explicit Separators(WinComboListSeparators& combo) : combo(combo) {}
        void ClearSeparators() override { combo.ClearSeparators(); }
        void AddSeparator(int row) override { combo.AddSeparator(row); }

    private:
        WinComboListSeparators& combo;
    };

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND window);
    void EnableControls(const int* ids, int count, bool enable);
    // Null while the combo box is not bound to a control; callers must allow for that.
    UICListBox* Combo(WinUICComboBox& combo);

    WinVemoraApp& app;
    WinComboListSeparators keymapSeparators;
    // Holds a reference to keymapSeparators, so it is declared after it and goes first on
    // destruction.
    Separators separators;
    WinUICComboBox languageCombo;
    WinUICComboBox keymapCombo;
    // Borrowed from the last SetLanguageList call and null before it. The collection must stay
    // alive as long as the selection may be asked for.
    const LangFileInfoCollection* languages = nullptr;
};
