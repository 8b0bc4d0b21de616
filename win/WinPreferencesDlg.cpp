/*
 * Puts the preferences logic of PreferencesDlg onto real dialog controls. WM_INITDIALOG binds the
 * combo boxes, sets up the sliders and then calls Init. From there the logic reads and writes the
 * controls through the overrides below, while button and selection messages go the other way, from
 * HandleMessage into the logic. OK applies the settings, closes the dialog and has the main window
 * load its cover again. Exceptions from the handlers are caught in WindowProc and shown over the
 * dialog.
 */
#include "win/WinPreferencesDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "core/ResourceID.h"
#include "ui/DialogFailure.h"
#include "ui/SkinAppearanceOptions.h"
#include "win/WinEditKeymapDlg.h"
#include "win/WinSkinWindow.h"
#include "win/WinVemoraApp.h"

namespace {

// The slider and its labels are enabled and disabled together, so that the labels never look
// active beside a dead slider.
const int kOpacityControls[] = {IDC_OPACITY_LABEL, IDC_OPACITY_LOW_LABEL, IDC_OPACITY_SLIDER,
                                IDC_OPACITY_HIGH_LABEL};
const int kEdgeControls[] = {IDC_EDGE_LABEL, IDC_EDGE_LOW_LABEL, IDC_EDGE_SLIDER, IDC_EDGE_HIGH_LABEL};
// Splits the 230 opacity steps into ten pages, 230 / 23 = 10; the same number spaces the ticks.
const int kOpacityPage = 23;
const int kMaxEdgeSmoothing = 10;

// One row of slider set-up: the range, the page step that also spaces the ticks, and the labels
// placed at the low and high ends.
struct Slider {
    int id;
    int low;
    int high;
    int page;
    int lowBuddy;
    int highBuddy;
};
const Slider kSliders[] = {
    {IDC_OPACITY_SLIDER, SkinAppearanceOptions::MinOpacity, SkinAppearanceOptions::MaxOpacity, kOpacityPage,
     IDC_OPACITY_LOW_LABEL, IDC_OPACITY_HIGH_LABEL},
    {IDC_EDGE_SLIDER, 0, kMaxEdgeSmoothing, 1, IDC_EDGE_LOW_LABEL, IDC_EDGE_HIGH_LABEL},
};

int GetSliderPosition(HWND dialog, int id)
{
    return int(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0));
}

void SetSliderPosition(HWND dialog, int id, int position)
{
    SendDlgItemMessageA(dialog, id, TBM_SETPOS, TRUE, position);
}

}  // namespace

WinPreferencesDlg::WinPreferencesDlg(WinVemoraApp& app)
    : WinDialog(IDD_PREFERENCES, app), PreferencesDlg(app), app(app), separators(keymapSeparators)
{
}

LRESULT WinPreferencesDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Shown over the dialog rather than by the framework's guard.
    return CatchException(
        [&] { return HandleMessage(window, message, wParam, lParam); },
        [this](ExceptionHolder<> e) { ShowDialogFailure(app, this, std::move(e), MessageBoxProvider::kAlertWarning); });
}

LRESULT WinPreferencesDlg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The base handles the message first; the controls are bound and filled after that.
        // Returning TRUE lets the system give the focus to the first control.
        WinDialog::WindowProc(window, message, wParam, lParam);
        OnInitDialog(window);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // When Apply returns false the dialog stays open and nothing is reloaded. The reload
            // is posted, not sent, so it runs after this handler has returned.
            if (Apply()) {
                EndDialog(window, IDOK);
                // The main window builds its face again with the new opacity and smoothing.
                if (HWND main = app.GetMainWindowHandle())
                    PostMessageA(main, WinSkinWindow::ReloadCoverMessage, 0, 0);
            }
            return TRUE;
        case IDC_KEYMAP_COMBO:
            // The combo box sends other notifications too, such as opening its list; the buttons
            // depend on the selection alone.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                UpdateKeymapButtons();
            return TRUE;
        case IDC_KEYMAP_EDIT:
            EditKeymap();
            return TRUE;
        case IDC_KEYMAP_DUPLICATE:
            DuplicateKeymap();
            return TRUE;
        case IDC_KEYMAP_DELETE:
            DeleteKeymap();
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // A window gets WM_DESTROY before its children are destroyed, so the combo box still
        // exists while the separators let go of it. The base then sees the message as well.
        keymapSeparators.DetachAll();
        break;
    }
    return WinDialog::WindowProc(window, message, wParam, lParam);
}

// The order matters. Until a combo box is bound, Combo returns null and its list would be skipped.
// A slider cuts a position to its current range, at first 0 to 100, so an opacity of 200 set
// before the range would end up as 100. Init therefore comes last.
void WinPreferencesDlg::OnInitDialog(HWND window)
{
    keymapSeparators.Attach(GetDlgItem(window, IDC_KEYMAP_COMBO));
    languageCombo.GetWinAdapter().Bind(window, IDC_LANGUAGE_COMBO);
    keymapCombo.GetWinAdapter().Bind(window, IDC_KEYMAP_COMBO);
    for (const Slider& slider : kSliders) {
        SendDlgItemMessageA(window, slider.id, TBM_SETRANGE, TRUE, MAKELPARAM(slider.low, slider.high));
        SendDlgItemMessageA(window, slider.id, TBM_SETPAGESIZE, 0, slider.page);
        // A tick a page: the automatic tick of every unit turns 230 opacity steps into a solid bar.
        SendDlgItemMessageA(window, slider.id, TBM_SETTICFREQ, slider.page, 0);
        SendDlgItemMessageA(window, slider.id, TBM_SETBUDDY, TRUE,
                            reinterpret_cast<LPARAM>(GetDlgItem(window, slider.lowBuddy)));
        SendDlgItemMessageA(window, slider.id, TBM_SETBUDDY, FALSE,
                            reinterpret_cast<LPARAM>(GetDlgItem(window, slider.highBuddy)));
    }
    Init();
}

// Runs the editor modally over this dialog. Only IDOK counts as a yes; Cancel and a failure to
// open both give false.
bool WinPreferencesDlg::DoEditKeymap(bool readOnly, KeyMappings* mappings, const Path& saveFile)
{
    WinEditKeymapDlg editor(app, app);
    editor.SetUp(readOnly, &app.GetKeyNameDB());
    editor.SetKeyMappings(mappings);
    editor.SetSaveFile(saveFile);
    return editor.DoModal(GetHWnd()) == IDOK;
}

// Null until OnInitDialog has bound the control, so that the lists are not filled without a window
// behind them.
UICListBox* WinPreferencesDlg::Combo(WinUICComboBox& combo)
{
    return combo.GetWinAdapter().GetControl() ? &combo : nullptr;
}

void WinPreferencesDlg::SetLanguageList(const LangFileInfoCollection* infos, const Path& current)
{
    // Kept even when there is no combo box to fill, because GetSelectedLanguage needs the same
    // collection to turn the selected row into a pack path.
    languages = infos;
    if (UICListBox* combo = Combo(languageCombo))
        PreferencesChoices::ShowLanguages(*combo, infos, current);
}

bool WinPreferencesDlg::GetSelectedLanguage(Path& packPath)
{
    return PreferencesChoices::GetSelectedLanguage(Combo(languageCombo), languages, *this, packPath);
}

void WinPreferencesDlg::SetKeymapList(const std::vector<KeymapInfo*>& infos, const Path& current)
{
    if (UICListBox* combo = Combo(keymapCombo))
        PreferencesChoices::ShowKeymaps(*combo, separators, infos, current);
    // Runs without a combo box too, so the buttons follow the new list in any case.
    UpdateKeymapButtons();
}

KeymapInfo* WinPreferencesDlg::GetSelectedKeymap(bool reportError)
{
    // The dialog is passed along only when errors are to be reported; null asks for a silent
    // lookup.
    return PreferencesChoices::GetSelectedKeymap(Combo(keymapCombo), reportError ? this : nullptr);
}

void WinPreferencesDlg::EnableEditKeymap(bool enable)
{
    EnableWindow(GetDlgItem(GetHWnd(), IDC_KEYMAP_EDIT), enable);
}

void WinPreferencesDlg::EnableDuplicateKeymap(bool enable)
{
    EnableWindow(GetDlgItem(GetHWnd(), IDC_KEYMAP_DUPLICATE), enable);
}

void WinPreferencesDlg::EnableDeleteKeymap(bool enable)
{
    EnableWindow(GetDlgItem(GetHWnd(), IDC_KEYMAP_DELETE), enable);
}

void WinPreferencesDlg::SetOpacity(int opacity)
{
    SetSliderPosition(GetHWnd(), IDC_OPACITY_SLIDER, SkinAppearanceOptions::ClampOpacity(opacity));
}

int WinPreferencesDlg::GetOpacity()
{
    return GetSliderPosition(GetHWnd(), IDC_OPACITY_SLIDER);
}

void WinPreferencesDlg::EnableOpacity(bool enable)
{
    EnableControls(kOpacityControls, int(sizeof kOpacityControls / sizeof kOpacityControls[0]), enable);
}

void WinPreferencesDlg::SetEdgeSmoothing(int edgeSmoothing)
{
    // Values outside the slider go to the nearer end: 14 becomes 10 and -3 becomes 0.
    SetSliderPosition(GetHWnd(), IDC_EDGE_SLIDER, std::max(0, std::min(kMaxEdgeSmoothing, edgeSmoothing)));
}

int WinPreferencesDlg::GetEdgeSmoothing()
{
    return GetSliderPosition(GetHWnd(), IDC_EDGE_SLIDER);
}

void WinPreferencesDlg::EnableEdgeSmoothing(bool enable)
{
    EnableControls(kEdgeControls, int(sizeof kEdgeControls / sizeof kEdgeControls[0]), enable);
}

void WinPreferencesDlg::EnableControls(const int* ids, int count, bool enable)
{
    for (int i = 0; i < count; ++i)
        EnableWindow(GetDlgItem(GetHWnd(), ids[i]), enable);
}
