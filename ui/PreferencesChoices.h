#pragma once
// The language and keymap lists of the preferences as their combo boxes show
// them: which row carries which entry, the invalid entry when the settings name
// nothing listed, the lines between the program's and the user's keymaps, and
// what the user is told about a selection that is no choice. The window only
// lends its combo boxes and its separator drawing.
#include <vector>

#include "ui/UICListBox.h"

class LangFileInfoCollection;
class MessageBoxProvider;
class Path;
struct KeymapInfo;

// Lines drawn under rows of a list.
class ListSeparators {
public:
    virtual ~ListSeparators() {}
    virtual void ClearSeparators() = 0;
    // A line under the row; a row given twice draws one line.
    virtual void AddSeparator(int row) = 0;
};

namespace PreferencesChoices {

extern const char kInvalidLanguage[];
extern const char kInvalidKeymap[];

// One row per entry carrying its index; the combo may sort. Null or an empty
// catalogue lists the invalid entry alone.
void ShowLanguages(UICListBox& combo, const LangFileInfoCollection* infos, const Path& current);
// The selected entry's pack path; false after telling the user through boxes
// when there is no combo or catalogue, no selection or the invalid entry.
bool GetSelectedLanguage(UICListBox* combo, const LangFileInfoCollection* infos, MessageBoxProvider& boxes,
                         Path& packPath);

// In the given order, each row carrying its record.
void ShowKeymaps(UICListBox& combo, ListSeparators& separators, const std::vector<KeymapInfo*>& infos,
                 const Path& current);
// The selected record, or null; with boxes the user is told why not.
KeymapInfo* GetSelectedKeymap(UICListBox* combo, MessageBoxProvider* boxes);

}  // namespace PreferencesChoices
