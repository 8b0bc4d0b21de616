/*
 * Fills the two combo boxes and turns a selected row back into a language pack path or a keymap
 * record. Item data links the two directions: a catalogue index for languages, the record's
 * address for keymaps. The catalogue order and the records must therefore stay as they are while a
 * list shows them. The extra invalid row carries data that the matching getter turns down, -1 for
 * languages and 0 for keymaps.
 */
#include "ui/PreferencesChoices.h"

#include "core/MessageBoxProvider.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "settings/LangFileInfoCollection.h"
#include "ui/PreferencesDlg.h"

namespace PreferencesChoices {

const char kInvalidLanguage[] = "# invalid language #";
const char kInvalidKeymap[] = "# invalid key-mapping #";

namespace {

// Negative, so it cannot clash with a catalogue index.
const UICListBox::ItemData kInvalidLanguageData = -1;

// The row carrying data; -1 when none does.
int FindRow(UICListBox& combo, UICListBox::ItemData data)
{
    for (int row = 0; row < combo.GetCount(); ++row) {
        if (combo.GetItemData(row) == data)
            return row;
    }
    return -1;
}

// Refuses the selection with a message and gives the combo the focus.
void Refuse(UICListBox& combo, MessageBoxProvider& boxes, int messageID)
{
    boxes.DoMessageBox(messageID, MessageBoxProvider::kButtonsOK, MessageBoxProvider::kAlertWarning,
                       MessageBoxProvider::kDefaultFirst);
    combo.SetFocus();
}

}  // namespace

void ShowLanguages(UICListBox& combo, const LangFileInfoCollection* infos, const Path& current)
{
    combo.Clear();
    int selected = -1;
    int count = infos ? infos->GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        const LangFileInfo* info = infos->GetAt(index);
        combo.AddItem(info->GetName().c_str(), index);
        // The first match wins if several entries share the path.
        if (selected < 0 && info->GetPath().Compare(current) == 0)
            selected = index;
    }
    // The combo sorts, so the rows are found by what they carry.
    int row = selected >= 0 ? FindRow(combo, selected) : -1;
    if (row < 0) {
        combo.AddItem(kInvalidLanguage, kInvalidLanguageData);
        row = FindRow(combo, kInvalidLanguageData);
    }
    combo.SetCurSel(row);
}

bool GetSelectedLanguage(UICListBox* combo, const LangFileInfoCollection* infos, MessageBoxProvider& boxes,
                         Path& packPath)
{
    if (!combo || !infos) {
        boxes.DoMessageBox(IDS_LANGUAGE_SELECTION_FAILED, MessageBoxProvider::kButtonsOK,
                           MessageBoxProvider::kAlertError, MessageBoxProvider::kDefaultFirst);
        return false;
    }
    int row = combo->GetCurSel();
    if (row < 0) {
        Refuse(*combo, boxes, IDS_LANGUAGE_SELECTION_FAILED);
        return false;
    }
    UICListBox::ItemData index = combo->GetItemData(row);
    // Turns down the invalid row's -1 as well as an index past the catalogue: with three entries
    // only 0 to 2 pass.
    if (index < 0 || index >= infos->GetCount()) {
        Refuse(*combo, boxes, IDS_INVALID_LANGUAGE_SELECTION);
        return false;
    }
    packPath = infos->GetAt(static_cast<int>(index))->GetPath();
    return true;
}

void ShowKeymaps(UICListBox& combo, ListSeparators& separators, const std::vector<KeymapInfo*>& infos,
                 const Path& current)
{
    separators.ClearSeparators();
    combo.Clear();
    int selected = -1;
    int lastRow = -1;
    for (size_t i = 0; i < infos.size(); ++i) {
        KeymapInfo* info = infos[i];
        // A line is drawn at each change of type, so the infos must arrive grouped: two program
        // keymaps followed by a user one put it under the second row.
        if (i > 0 && info->type != infos[i - 1]->type && lastRow >= 0)
            separators.AddSeparator(lastRow);
        int row = combo.AddItem(info->title.c_str(), reinterpret_cast<UICListBox::ItemData>(info));
        if (row >= 0)
            lastRow = row;
        // The row is remembered directly, without a later search by data, so this combo has to
        // keep the order of insertion.
        if (selected < 0 && row >= 0 && info->virtualPath.Compare(current) == 0)
            selected = row;
    }
    if (selected < 0) {
        // Sets the invalid row apart from the real ones; an empty list needs no line.
        if (lastRow >= 0)
            separators.AddSeparator(lastRow);
        selected = combo.AddItem(kInvalidKeymap, 0);
    }
    combo.SetCurSel(selected);
}

KeymapInfo* GetSelectedKeymap(UICListBox* combo, MessageBoxProvider* boxes)
{
    if (!combo) {
        if (boxes)
            boxes->DoMessageBox(IDS_KEYMAP_SELECTION_FAILED, MessageBoxProvider::kButtonsOK,
                                MessageBoxProvider::kAlertError, MessageBoxProvider::kDefaultFirst);
        return nullptr;
    }
    int row = combo->GetCurSel();
    // No selection becomes 0, the same null that the invalid row carries; the row number later
    // decides which of the two messages is shown.
    UICListBox::ItemData data = row >= 0 ? combo->GetItemData(row) : 0;
    // -1 is what a list answers for a row it cannot read.
    KeymapInfo* info = data != -1 ? reinterpret_cast<KeymapInfo*>(data) : nullptr;
    if (!info && boxes)
        Refuse(*combo, *boxes, row < 0 ? IDS_KEYMAP_SELECTION_FAILED : IDS_INVALID_KEYMAP_SELECTION);
    return info;
}

}  // namespace PreferencesChoices
