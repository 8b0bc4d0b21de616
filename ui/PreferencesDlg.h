#pragma once
// The preferences dialog's logic: opacity, edge smoothing, the language and the
// keymap, with the keymap list read from the program's and the user's keymap
// folders, and editing, duplicating and deleting of keymaps. The window fills
// and reads its controls through the abstract operations; what to load,
// validate and save is decided here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "core/Path.h"

class DialogHost;
class KeyMappings;
class LangFileInfoCollection;
class MessageBoxProvider;

struct KeymapInfo {
    enum { ProgramKeymap = 0, UserKeymap = 1 };

    // ProgramKeymap (read-only) or UserKeymap.
    int32_t type;
    // In the user-interface code page.
    std::string title;
    // Under "${AppKeymaps}" or "${UserKeymaps}".
    Path virtualPath;
};

class PreferencesDlg {
public:
    // The host is borrowed and must outlive the dialog.
    explicit PreferencesDlg(DialogHost& host);
    virtual ~PreferencesDlg();

    // The provider for the dialog's messages.
    virtual MessageBoxProvider* GetMessageBoxProvider() = 0;
    // Runs the keymap editor on the document; true when the user confirmed. A
    // non-empty saveFile is where the editor saves the document before it
    // confirms, so that a failed save keeps the editor open with the edits.
    virtual bool DoEditKeymap(bool readOnly, KeyMappings* mappings, const Path& saveFile) = 0;
    // Null when there is no catalogue. Selects the entry whose path is current,
    // else an invalid entry.
    virtual void SetLanguageList(const LangFileInfoCollection* infos, const Path& current) = 0;
    // The selected pack (empty for the built-in language); false, the user
    // told, when no valid entry is selected.
    virtual bool GetSelectedLanguage(Path& packPath) = 0;
    // The records stay owned by the dialog. Selects the record whose virtual
    // path is current, else an invalid entry, then UpdateKeymapButtons.
    virtual void SetKeymapList(const std::vector<KeymapInfo*>& infos, const Path& current) = 0;
    // The selected record or null; with reportError the user is told why.
    virtual KeymapInfo* GetSelectedKeymap(bool reportError) = 0;
    virtual void EnableEditKeymap(bool enable) = 0;
    virtual void EnableDuplicateKeymap(bool enable) = 0;
    virtual void EnableDeleteKeymap(bool enable) = 0;
    virtual void SetOpacity(int opacity) = 0;
    virtual int GetOpacity() = 0;
    virtual void EnableOpacity(bool enable) = 0;
    virtual void SetEdgeSmoothing(int edgeSmoothing) = 0;
    virtual int GetEdgeSmoothing() = 0;
    virtual void EnableEdgeSmoothing(bool enable) = 0;

    // The window's entry points. Edit, Duplicate and Delete show their own
    // failures; Init and Apply let them pass.
    void Init();
    void UpdateKeymapButtons();
    void EditKeymap();
    void DuplicateKeymap();
    void DeleteKeymap();
    // OK: true when the window may close, everything chosen stored and saved
    // and the keymap in force. A keymap that does not load changes nothing.
    bool Apply();

    // Reads both keymap folders again; a failure leaves the records as they were.
    void LoadKeymapList();
    // A new, empty "User<hex>.vmkxw" in folder; its full path.
    Path CreateUniqueKeymapFile(const Path& folder);

    // In list order.
    const std::vector<std::unique_ptr<KeymapInfo>>& GetKeymapInfos() const { return keymapInfos; }

    PreferencesDlg(const PreferencesDlg&) = delete;
    PreferencesDlg& operator=(const PreferencesDlg&) = delete;

protected:
    DialogHost& GetHost() { return host; }

private:
    void ScanKeymapFolder(const char* virtualFolder, int32_t type, std::vector<std::unique_ptr<KeymapInfo>>& found);
    // The records as SetKeymapList shows them, still owned here.
    std::vector<KeymapInfo*> ListedKeymaps() const;
    // LoadKeymapList and SetKeymapList; a failed reload empties the list shown
    // and the records, so no entry points at a record that is gone.
    void ShowReloadedKeymapList(const Path& select);
    void DropKeymapList(const Path& select);
    bool IsListed(const KeymapInfo* info) const;
    // Runs action; what it lets out is shown as a warning.
    template <class Action>
    void Reported(Action action);
    void ShowFailure(ExceptionHolder<> exception, int alert);
    int ShowKeymapMessage(int messageID, const std::string& title, int buttons, int defaultButton);

    void Edit(const KeymapInfo& info);
    void Duplicate(const KeymapInfo& info);
    void Delete(KeymapInfo* info);

    DialogHost& host;
    std::vector<std::unique_ptr<KeymapInfo>> keymapInfos;
};
