/*
 * Runs the preferences dialog over controls that it reads and fills through methods such as
 * SetKeymapList and GetSelectedKeymap. Init loads the values, the keymap actions change files and
 * refresh the list, and Apply puts the choices into force and saves them. keymapInfos owns the
 * records while the shown list holds bare pointers to them, so a change to the vector must be
 * followed by a refill, and a selected pointer is checked with IsListed before use. Failures
 * travel as exceptions: the keymap actions run inside Reported, which shows them, while Apply lets
 * them out to its caller.
 */
#include "ui/PreferencesDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/Diagnostics.h"
#include "core/FileException.h"
#include "core/FolderListing.h"
#include "core/MessageBoxProvider.h"
#include "core/MessageTemplate.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "core/WinFile.h"
#include "keymap/KeyMappings.h"
#include "settings/AppSettings.h"
#include "settings/VirtualFolder.h"
#include "ui/DialogFailure.h"
#include "ui/DialogHost.h"

namespace {

// Program keymaps first, then by title in byte order, which is the multibyte
// order with case.
bool ListedBefore(const std::unique_ptr<KeymapInfo>& a, const std::unique_ptr<KeymapInfo>& b)
{
    if (a->type != b->type)
        return a->type < b->type;
    return std::strcmp(a->title.c_str(), b->title.c_str()) < 0;
}

// A failed duplicate must not leave an empty file that the list skips and that
// the user can therefore never delete.
void RemoveQuietly(const Path& file)
{
    try {
        WinFile::RemoveFile(file.GetText());
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
    }
}

}  // namespace

PreferencesDlg::PreferencesDlg(DialogHost& host) : host(host) {}

PreferencesDlg::~PreferencesDlg() = default;

// Runs the action and shows an exception from it as a warning. Control then continues after the
// call, so results the action was to set must have a usable value beforehand.
template <class Action>
void PreferencesDlg::Reported(Action action)
{
    CatchException(action,
                   [this](ExceptionHolder<> e) { ShowFailure(std::move(e), MessageBoxProvider::kAlertWarning); });
}

void PreferencesDlg::Init()
{
    AppSettings& settings = host.GetAppSettings();
    SetOpacity(settings.GetMainWindowOpacity());
    SetEdgeSmoothing(settings.GetMainWindowEdgeSmoothing());
    bool translucent = host.IsTranslucentWindowSupported();
    // Without translucent windows the stored values are still filled in, because Apply reads both
    // controls and stores what they report.
    EnableOpacity(translucent);
    EnableEdgeSmoothing(translucent);

    Path currentPack;
    host.LangFileSettingToPath(currentPack, settings.GetLanguageFile());
    const LangFileInfoCollection* languages = nullptr;
    // A failure is shown and leaves languages null, so the dialog still opens and the list is
    // filled from a null catalogue.
    Reported([&] { languages = &host.GetLangFileInfos(); });
    SetLanguageList(languages, currentPack);

    LoadKeymapList();
    SetKeymapList(ListedKeymaps(), settings.GetKeymapFile());
}

void PreferencesDlg::UpdateKeymapButtons()
{
    KeymapInfo* info = GetSelectedKeymap(false);
    bool listed = IsListed(info);
    EnableEditKeymap(listed);
    EnableDuplicateKeymap(listed);
    // The listed test comes first because info may be null. DeleteKeymap repeats both conditions
    // and does not rely on the button being disabled.
    EnableDeleteKeymap(listed && info->type == KeymapInfo::UserKeymap);
}

void PreferencesDlg::EditKeymap()
{
    KeymapInfo* info = GetSelectedKeymap(false);
    if (!IsListed(info))
        return;
    Reported([&] { Edit(*info); });
}

void PreferencesDlg::Edit(const KeymapInfo& info)
{
    // The reload below deletes the record.
    const Path selected = info.virtualPath;
    const bool user = info.type == KeymapInfo::UserKeymap;
    Path file;
    host.ExpandVirtualPath(file, selected);
    KeyMappings keymap;
    keymap.Load(file);
    // The editor saves a user keymap itself before it closes, so a failed save
    // keeps the edits in front of the user.
    if (DoEditKeymap(!user, &keymap, user ? file : Path()) && user)
        ShowReloadedKeymapList(selected);
}

void PreferencesDlg::DuplicateKeymap()
{
    KeymapInfo* info = GetSelectedKeymap(false);
    if (!IsListed(info))
        return;
    Reported([&] { Duplicate(*info); });
}

void PreferencesDlg::Duplicate(const KeymapInfo& info)
{
    Path source;
    host.ExpandVirtualPath(source, info.virtualPath);
    KeyMappings keymap;
    keymap.Load(source);
    std::string title;
    keymap.GetTitle(title);
    std::string suffix;
    std::string suffixUTF8;
    host.LoadMessageText(IDS_COPY_SUFFIX, suffix);
    // Keymap titles are UTF-8 while message texts are multibyte, so the suffix is converted before
    // it is joined on.
    MultiByteToUTF8String(suffixUTF8, suffix.c_str());
    title += suffixUTF8;
    keymap.SetTitle(title.c_str());

    Path folder;
    host.ExpandVirtualPath(folder, Path(VirtualFolder::Component(VirtualFolder::UserKeymaps)));
    CreateFolderWithParents(folder.GetString());
    // The file is created only after the source has loaded, so an unreadable keymap leaves nothing
    // behind to remove.
    Path file = CreateUniqueKeymapFile(folder);
    try {
        keymap.Save(file);
    } catch (...) {
        RemoveQuietly(file);
        throw;
    }
    std::string name;
    file.GetFileName(name);
    // The copy is selected by its virtual path, the form the records hold; the expanded file path
    // would match none of them.
    ShowReloadedKeymapList(Path(VirtualFolder::Component(VirtualFolder::UserKeymaps)).Append(name));
}

// Creates an empty file and returns its path, so the name is already taken when the caller saves
// to it. A clock value of 1000 gives User3e8.vmkxw; if that cannot be created, 1031 gives
// User407.vmkxw, and so on for up to 64 names.
Path PreferencesDlg::CreateUniqueKeymapFile(const Path& folder)
{
    const int kAttempts = 64;
    // Apart enough that names made a few seconds later do not run into these.
    const uint32_t kStep = 31;
    uint32_t number = host.GetSecondsSince1970();
    for (int attempt = 0; attempt < kAttempts; ++attempt, number += kStep) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%lx%s", "User", static_cast<unsigned long>(number), ".vmkxw");
        Path path = folder.Append(name);
        try {
            WinFile file;
            // Failing on an existing file makes the test and the creation one step, so a keymap
            // that is already there is never overwritten.
            file.Open(path.GetText(), WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenFailIfExists);
            file.Close();
            return path;
        } catch (FileExceptions::FileAlreadyExists* e) {
            ExceptionHolder<> ended(e);
        } catch (FileExceptions::AccessDenied* e) {
            // These three exceptions count as a name that cannot be had, and the next one is
            // tried. Any other exception leaves the loop at once.
            ExceptionHolder<> ended(e);
        } catch (FileExceptions::SharingViolation* e) {
            ExceptionHolder<> ended(e);
        }
    }
    // Names the folder, so the user learns where no name was free.
    throw new FileException(folder.GetText());
}

void PreferencesDlg::DeleteKeymap()
{
    KeymapInfo* info = GetSelectedKeymap(false);
    if (!IsListed(info) || info->type != KeymapInfo::UserKeymap)
        return;
    Reported([&] { Delete(info); });
}

void PreferencesDlg::Delete(KeymapInfo* info)
{
    // The settings hold a virtual path like the records do, so the two compare directly. The
    // keymap they name is refused, since deleting it would leave them pointing at a missing file.
    if (info->virtualPath.Compare(host.GetAppSettings().GetKeymapFile()) == 0) {
        ShowKeymapMessage(IDS_KEYMAP_IN_USE, info->title, MessageBoxProvider::kButtonsOK,
                          MessageBoxProvider::kDefaultFirst);
        return;
    }
    // Only an explicit Yes goes on. Without a message box provider the answer is kResultOther, so
    // nothing is deleted unasked.
    if (ShowKeymapMessage(IDS_CONFIRM_DELETE_KEYMAP, info->title, MessageBoxProvider::kButtonsYesNo,
                          MessageBoxProvider::kDefaultNo) != MessageBoxProvider::kResultYes)
        return;
    Path file;
    host.ExpandVirtualPath(file, info->virtualPath);
    try {
        // The file goes before the record: if the removal fails, the keymap stays listed and can
        // still be chosen.
        WinFile::RemoveFile(file.GetText());
    } catch (FileException* e) {
        ShowFailure(ExceptionHolder<>(e), MessageBoxProvider::kAlertError);
        return;
    }
    auto position = std::find_if(keymapInfos.begin(), keymapInfos.end(),
                                 [info](const std::unique_ptr<KeymapInfo>& held) { return held.get() == info; });
    // Taken now because the erase below invalidates position.
    size_t index = static_cast<size_t>(position - keymapInfos.begin());
    // The list shown still points at the removed record until this refills it.
    std::unique_ptr<KeymapInfo> removed = std::move(*position);
    keymapInfos.erase(position);
    Path select;
    // Selects the entry that moved into the gap, or the new last one: deleting index 4 of 5 leaves
    // four entries, and min(4, 3) picks index 3.
    if (!keymapInfos.empty())
        select = keymapInfos[std::min(index, keymapInfos.size() - 1)]->virtualPath;
    SetKeymapList(ListedKeymaps(), select);
}

// Returns false, before anything has changed, when the language or keymap selection is not usable.
// A failed load or save leaves as an exception instead, so a caller has to handle both.
bool PreferencesDlg::Apply()
{
    int opacity = GetOpacity();
    int edgeSmoothing = GetEdgeSmoothing();
    Path packPath;
    if (!GetSelectedLanguage(packPath))
        return false;
    KeymapInfo* info = GetSelectedKeymap(true);
    if (!IsListed(info))
        return false;
    const Path keymapFile = info->virtualPath;

    // The keymap goes into force before anything is stored: one that vanished
    // or broke since the list was read changes neither bindings nor settings.
    Path file;
    host.ExpandVirtualPath(file, keymapFile);
    host.LoadKeyMappings(file);

    AppSettings& settings = host.GetAppSettings();
    // Kept to undo the changes in memory if Save throws.
    const int32_t oldEdgeSmoothing = settings.GetMainWindowEdgeSmoothing();
    const int32_t oldOpacity = settings.GetMainWindowOpacity();
    const Path oldLanguageFile = settings.GetLanguageFile();
    const Path oldKeymapFile = settings.GetKeymapFile();
    Path languageFile;
    host.PathToLangFileSetting(languageFile, packPath);
    settings.SetMainWindowEdgeSmoothing(edgeSmoothing);
    settings.SetMainWindowOpacity(opacity);
    settings.SetLanguageFile(languageFile);
    settings.SetKeymapFile(keymapFile);
    try {
        settings.Save();
    } catch (...) {
        // What is in force matches what the settings file names.
        settings.SetMainWindowEdgeSmoothing(oldEdgeSmoothing);
        settings.SetMainWindowOpacity(oldOpacity);
        settings.SetLanguageFile(oldLanguageFile);
        settings.SetKeymapFile(oldKeymapFile);
        // A failure to bring back the old bindings is dropped here, so that the rethrow below
        // still reports the failed save.
        CatchException(
            [&] {
                Path oldFile;
                host.ExpandVirtualPath(oldFile, oldKeymapFile);
                host.LoadKeyMappings(oldFile);
            },
            [](ExceptionHolder<>) {});
        throw;
    }
    return true;
}

// Builds the new list aside and swaps it in at the end, so an exception during the scan leaves
// keymapInfos as it was. After the swap the old records are destroyed together with found, and the
// caller must refill the shown list.
void PreferencesDlg::LoadKeymapList()
{
    std::vector<std::unique_ptr<KeymapInfo>> found;
    ScanKeymapFolder(VirtualFolder::AppKeymaps, KeymapInfo::ProgramKeymap, found);
    ScanKeymapFolder(VirtualFolder::UserKeymaps, KeymapInfo::UserKeymap, found);
    // Keymaps of the same type and title keep the order in which they were scanned.
    std::stable_sort(found.begin(), found.end(), ListedBefore);
    keymapInfos.swap(found);
}

void PreferencesDlg::ScanKeymapFolder(const char* virtualFolder, int32_t type,
                                      std::vector<std::unique_ptr<KeymapInfo>>& found)
{
    const Path component(VirtualFolder::Component(virtualFolder));
    Path folder;
    host.ExpandVirtualPath(folder, component);
    std::vector<std::string> names;
    FolderListing::ListFilesWithExtension(folder.GetString(), ".vmkxw", names);
    for (const std::string& name : names) {
        const Path file = folder.Append(name);
        // The try block sits inside the loop, so one broken keymap is skipped and the rest are
        // still listed.
        try {
            KeyMappings keymap;
            keymap.Load(file);
            std::string platform;
            // A keymap that names no platform at all is left out too.
            if (!keymap.GetPlatformTarget(platform) || !host.CheckPlatform(platform.c_str())) {
                WriteDiagnostic("Vemora: the keymap " + file.GetString() + " is for another platform and not listed");
                continue;
            }
            std::string title;
            keymap.GetTitle(title);
            // The record keeps the virtual path, which Apply stores in the settings; the expanded
            // one serves only to read the file.
            std::unique_ptr<KeymapInfo> info(new KeymapInfo{type, std::string(), component.Append(name)});
            UTF8ToMultiByteString(info->title, title.c_str());
            found.push_back(std::move(info));
        } catch (Exception* e) {
            // Left out of the list, but not without a word.
            ExceptionHolder<> refused(e);
            WriteFailureDiagnostic("Vemora: a keymap is not listed:", *refused, file.GetText());
        }
    }
}

std::vector<KeymapInfo*> PreferencesDlg::ListedKeymaps() const
{
    std::vector<KeymapInfo*> listed;
    listed.reserve(keymapInfos.size());
    for (const std::unique_ptr<KeymapInfo>& info : keymapInfos)
        listed.push_back(info.get());
    return listed;
}

void PreferencesDlg::ShowReloadedKeymapList(const Path& select)
{
    try {
        LoadKeymapList();
    } catch (...) {
        // The files may have changed before the reload failed, so the old rows are dropped rather
        // than shown as current. The exception then goes on to Reported, which shows it.
        DropKeymapList(select);
        throw;
    }
    SetKeymapList(ListedKeymaps(), select);
}

void PreferencesDlg::DropKeymapList(const Path& select)
{
    // The list shown lets go of the records before they go.
    SetKeymapList(std::vector<KeymapInfo*>(), select);
    keymapInfos.clear();
}

// Compares addresses without reading through info, so null or a pointer that keymapInfos no longer
// holds gives false.
bool PreferencesDlg::IsListed(const KeymapInfo* info) const
{
    return info && std::any_of(keymapInfos.begin(), keymapInfos.end(),
                               [info](const std::unique_ptr<KeymapInfo>& held) { return held.get() == info; });
}

void PreferencesDlg::ShowFailure(ExceptionHolder<> exception, int alert)
{
    ShowDialogFailure(host, GetMessageBoxProvider(), std::move(exception), alert);
}

int PreferencesDlg::ShowKeymapMessage(int messageID, const std::string& title, int buttons, int defaultButton)
{
    MessageBoxProvider* provider = GetMessageBoxProvider();
    // Callers that ask a question must treat kResultOther as no consent.
    if (!provider)
        return MessageBoxProvider::kResultOther;
    std::string text;
    std::string message;
    host.LoadMessageText(messageID, text);
    FormatMessageTemplate(message, text.c_str(), {title.c_str()});
    return provider->DoMessageBox(message.c_str(), buttons, MessageBoxProvider::kAlertWarning, defaultButton);
}
