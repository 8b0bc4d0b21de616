/*
 * Ties the settings, the cover manager and the message generator together. The cover manager calls
 * back into CoverDefChanged and CurrentCoverChanged, which write the cover in use to the settings;
 * loads that must not be recorded go through LoadCoverUnrecorded, whose flag makes both callbacks
 * return at once. Exceptions travel as pointers to heap objects, so a handler that ends one puts
 * it in an ExceptionHolder, while one that passes it on rethrows without a holder.
 */
#include "app/VemoraAppBase.h"

#include "app/CoverWatch.h"
#include "app/FolderWatch.h"
#include <ctime>

#include "core/ComponentExceptions.h"
#include "core/Diagnostics.h"
#include "core/FileException.h"
#include "core/ResourceID.h"
#include "core/UIMessageProvider.h"
#include "settings/LangPack.h"
#include "settings/UserLanguage.h"
#include "settings/VirtualFolder.h"

namespace {

VemoraAppBase* runningApp = nullptr;

const char kMainWindowCategory[] = "MainWindow";
const char kSettingsFileName[] = "Setting.xml";

}  // namespace

VemoraApp* GetVemoraApp()
{
    return runningApp;
}

VemoraAppBase::VemoraAppBase(std::unique_ptr<UIMessageProvider> messageProvider)
    : messageProvider(std::move(messageProvider)),
      langFileInfosLoaded(false),
      coverChangeSuppressed(false),
      platformAdapter(*this)
{
    coverManager.AddCoverChangeEventHandler(this);
    keyNameDB.SetPlatformChecker(&platformAdapter);
    runningApp = this;
}

VemoraAppBase::~VemoraAppBase()
{
    // Cleared only when it still points here, so destroying an older object leaves a newer one
    // registered.
    if (runningApp == this)
        runningApp = nullptr;
    // The manager is a member and outlives this body, so it must not keep a pointer to a handler
    // that is being destroyed.
    coverManager.RemoveCoverChangeEventHandler(this);
}

void VemoraAppBase::ConnectMessageGenerator()
{
    exceptionMessageGenerator.SetMessageProvider(messageProvider.get());
}

void VemoraAppBase::SetLanguageCode(const std::string& code)
{
    languageCode = code;
    coverManager.SetLanguageCode(code);
}

unsigned short VemoraAppBase::GetUserDefaultLangID()
{
    return GetUserLangID();
}

const LangFileInfoCollection& VemoraAppBase::GetLangFileInfos()
{
    if (!langFileInfosLoaded) {
        std::unique_ptr<LangPack> reader = CreateLangPackReader();
        langFileInfos.Load(GetLangFileFolder(), *reader);
        // Set only after Load has returned: when reading the packs throws, the next call tries
        // again instead of handing out an incomplete catalogue.
        langFileInfosLoaded = true;
    }
    return langFileInfos;
}

void VemoraAppBase::ReportException(ExceptionHolder<> exception)
{
    exceptionMessageGenerator.ShowExceptionMessage(this, exception.get(), kButtonsOK, kAlertWarning, kDefaultFirst);
}

void VemoraAppBase::LoadMessageText(int messageID, std::string& text)
{
    messageProvider->LoadMessageText(messageID, text);
}

void VemoraAppBase::GenerateMessage(Exception* exception, std::string& message)
{
    exceptionMessageGenerator.GenerateMessage(exception, message);
}

uint32_t VemoraAppBase::GetSecondsSince1970()
{
    return static_cast<uint32_t>(std::time(nullptr));
}

void VemoraAppBase::ShowFixedMessage(int messageID, int alert)
{
    DoMessageBox(messageID, kButtonsOK, alert, kDefaultFirst);
}

void VemoraAppBase::SaveSettings()
{
    try {
        settings.Save();
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        // The diagnostic gets the details of the failure; the user sees only the fixed text.
        // Nothing is passed on, so callers continue with the changed settings in memory.
        WriteFailureDiagnostic("Vemora: the settings were not saved", *ended);
        ShowFixedMessage(IDS_SETTINGS_SAVE_FAILED, kAlertWarning);
    }
}

void VemoraAppBase::GetSettingsFilePath(Path& out)
{
    const Path& folder = GetUserFolder();
    if (folder.IsEmpty())
        return;
    CreateFolderWithParents(folder.GetString());
    out = folder.Append(kSettingsFileName);
}

void VemoraAppBase::LoadSettings(const Path& file)
{
    try {
        // The handler for a missing file must stand before the general one, which would otherwise
        // catch it too and turn a first start into a failure.
        settings.Load(file);
    } catch (FileExceptions::FileNotFound* missing) {
        ExceptionHolder<> ended(missing);
        settings.Init();
        try {
            settings.Save(file);
        } catch (Exception* e) {
            ExceptionHolder<> ended(e);
            WriteFailureDiagnostic("Vemora: the new settings file was not written", *ended);
            ShowFixedMessage(IDS_SETTINGS_SAVE_FAILED, kAlertWarning);
        }
    } catch (Exception*) {
        ShowFixedMessage(IDS_SETTINGS_LOAD_FAILED, kAlertWarning);
        // Rethrows the same pointer, which the caller then has to end; a holder here would delete
        // it first.
        throw;
    }
}

void VemoraAppBase::LoadKeyNames(const Path& file)
{
    keyNameDB.Load(file);
}

void VemoraAppBase::LoadKeyMappings(const Path& file)
{
    keyMappingManager.Load(file, kMainWindowCategory, mainWindowKeyFunc, platformAdapter);
}

void VemoraAppBase::LoadCoverDef(const Path& baseFolder, const Path& coverDef, int coverNo)
{
    Path path;
    ExpandVirtualPath(path, coverDef);
    // An unchanged path means no virtual folder was expanded, so the definition is taken relative
    // to baseFolder. An unknown virtual name also comes back unchanged and takes this way.
    if (path.Compare(coverDef) == 0)
        ToAbsolutePath(path, baseFolder, coverDef);
    LoadCoverUnrecorded(path.GetString(), coverNo);
}

void VemoraAppBase::ReloadCover()
{
    // A copy: loading replaces the manager's own path.
    std::string path = coverManager.GetCoverDefPath();
    LoadCoverUnrecorded(path, coverManager.GetCurrentCoverNo());
}

void VemoraAppBase::LoadCoverUnrecorded(const std::string& path, int coverNo)
{
    // The flag is a plain bool, not a counter, and has to be lowered on both ways out; left raised
    // after a failed load, it would keep later cover changes by the user out of the settings.
    coverChangeSuppressed = true;
    try {
        coverManager.Load(path, coverNo);
    } catch (...) {
        coverChangeSuppressed = false;
        throw;
    }
    coverChangeSuppressed = false;
}

std::unique_ptr<FolderWatch> VemoraAppBase::OpenFolderWatch(const Path& folder)
{
    return ::OpenFolderWatch(folder);
}

bool VemoraAppBase::RestoreDefaultCover()
{
    AppSettings defaults;
    defaults.ResetToDefaults();
    // Compares folder and definition but not the cover number, so settings that name another cover
    // of the default definition also return false.
    if (settings.GetBaseFolder().Compare(defaults.GetBaseFolder()) == 0 &&
        settings.GetLastCoverDef().Compare(defaults.GetLastCoverDef()) == 0)
        return false;
    try {
        LoadCoverDef(defaults.GetBaseFolder(), defaults.GetLastCoverDef(), defaults.GetLastCoverNo());
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the default cover was not loaded", *ended);
        return false;
    }
    // The load above was unrecorded, so the settings are written here, and only once the default
    // cover is in force. A failed load leaves them as they were.
    settings.SetBaseFolder(defaults.GetBaseFolder());
    settings.SetLastCoverDef(defaults.GetLastCoverDef());
    settings.SetLastCoverNo(defaults.GetLastCoverNo());
    SaveSettings();
    return true;
}

void VemoraAppBase::CoverDefChanged()
{
    if (coverChangeSuppressed)
        return;
    // A cover that cannot be named relative to the base folder is refused: the
    // cover manager then brings the previous one back.
    Path current(coverManager.GetCoverDefPath());
    // The virtual form is tried first: a file A/b.xml in the user covers folder is stored as
    // "${UserCovers}/A/b.xml", independent of the base folder. An empty result means the cover
    // lies elsewhere, and ToRelativePath may then throw before any setting has changed.
    Path relative;
    MakeVirtualPath(relative, current, VirtualFolder::UserCovers);
    if (relative.IsEmpty())
        ToRelativePath(relative, settings.GetBaseFolder(), current);
    settings.SetLastCoverDef(relative);
    settings.SetLastCoverNo(coverManager.GetCurrentCoverNo());
    SaveSettings();
}

void VemoraAppBase::CurrentCoverChanged()
{
    if (coverChangeSuppressed)
        return;
    settings.SetLastCoverNo(coverManager.GetCurrentCoverNo());
    SaveSettings();
}
