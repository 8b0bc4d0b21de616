// The platform-independent start-up steps. Each failure the user must hear of
// is shown here, by its fixed text where the step has one; the platform only
// creates what needs the windowing system.
#include <vector>

#include "app/CoverWatch.h"
#include "app/VemoraAppBase.h"
#include "core/Diagnostics.h"
#include "core/ResourceID.h"
#include "settings/LangPackChoice.h"
#include "settings/VirtualFolder.h"

namespace {

const char kBuiltInLanguageCode[] = "jaJP";
const char kKeyNameFile[] = "keyname.vmknw";
const char kJapaneseKeymap[] = "JapaneseJIS.vmkxw";
const char kUSKeymap[] = "UsQWERTY.vmkxw";
const char kCoversFolder[] = "Covers";

}  // namespace

// The start-up choice of the language pack, over the application's packs.
class VemoraAppBase::StartUpLangSite : public LangPackChoiceSite {
public:
    explicit StartUpLangSite(VemoraAppBase& app) : app(app) {}

    bool LoadLangFile(const Path& path) override
    {
        try {
            app.LoadLangFile(path);
            return true;
        } catch (Exception* e) {
            ExceptionHolder<> ended(e);
            return false;
        }
    }
    unsigned short GetUserDefaultLangID() override { return app.GetUserDefaultLangID(); }
    const LangFileInfoCollection& GetLangFileInfos() override { return app.GetLangFileInfos(); }

    // Shows the choice's messages that were not shown yet.
    void ShowNewMessages(const LangPackChoice& choice)
    {
        for (; shown < choice.messages.size(); ++shown)
            app.ShowFixedMessage(choice.messages[shown], kAlertWarning);
    }

private:
    VemoraAppBase& app;
    size_t shown = 0;
};

bool VemoraAppBase::StartUp(int argumentCount, const char* const* arguments)
{
    ConnectMessageGenerator();
    SetLanguageCode(kBuiltInLanguageCode);

    commandLineParam.Parse(argumentCount, arguments);
    StartUpLangSite site(*this);
    LangPackChoice choice;
    ChooseLangPackFromCommandLine(site, commandLineParam, choice);
    site.ShowNewMessages(choice);

    Path settingsFile;
    if (!PrepareSettingsFile(settingsFile))
        return false;
    try {
        LoadSettings(settingsFile);
    } catch (Exception* e) {
        // LoadSettings has shown its message.
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the settings were not loaded", *ended);
        return false;
    }

    try {
        ChooseLangPackFromSetting(site, GetLangFileFolder(), settings.GetLanguageFile(), choice);
    } catch (Exception* e) {
        // Only a pack the setting cannot name relative to the folder gets here;
        // the choice is then made again at the next start.
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the language pack of the settings was not recorded", *ended);
    }
    site.ShowNewMessages(choice);
    if (choice.settingChanged)
        settings.SetLanguageFile(choice.setting);

    LoadStartUpKeyNames();
    LoadStartUpKeymap();
    if (!LoadStartUpCover() || !OpenMainWindow())
        return false;
    ShowMainWindow();
    OpenCoverBrowser();
    if (commandLineParam.ShouldWatchCover())
        coverWatch.reset(new CoverWatch(*this));
    BringMainWindowToFront();
    if (commandLineParam.HasInstallCover())
        InstallCover(commandLineParam.GetInstallCover());
    return true;
}

bool VemoraAppBase::PrepareSettingsFile(Path& file)
{
    if (commandLineParam.HasSettingFile()) {
        file = Path(commandLineParam.GetSettingFile());
        return true;
    }
    try {
        GetSettingsFilePath(file);
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the settings folder was not prepared", *ended);
        file = Path();
    }
    // Without a user folder there would be no file, and every change would be
    // lost without a word.
    if (file.IsEmpty()) {
        ShowFixedMessage(IDS_SETTINGS_FOLDER_FAILED, kAlertError);
        return false;
    }
    return true;
}

void VemoraAppBase::LoadStartUpKeyNames()
{
    try {
        Path file;
        ExpandVirtualPath(file, Path(VirtualFolder::Component(VirtualFolder::AppKeymaps)).Append(kKeyNameFile));
        LoadKeyNames(file);
    } catch (Exception* e) {
        // Keys are then named by the system alone.
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the key names were not loaded", *ended);
    }
}

void VemoraAppBase::LoadStartUpKeymap()
{
    if (settings.GetKeymapFile().IsEmpty()) {
        const char* file = languageCode == kBuiltInLanguageCode ? kJapaneseKeymap : kUSKeymap;
        settings.SetKeymapFile(Path(VirtualFolder::Component(VirtualFolder::AppKeymaps)).Append(file));
    }
    try {
        Path file;
        ExpandVirtualPath(file, settings.GetKeymapFile());
        LoadKeyMappings(file);
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the keymap was not loaded", *ended);
        ShowFixedMessage(IDS_KEYMAP_LOAD_FAILED, kAlertWarning);
    }
}

bool VemoraAppBase::LoadStartUpCover()
{
    try {
        LoadCoverDef(settings.GetBaseFolder(), settings.GetLastCoverDef(), settings.GetLastCoverNo());
        return true;
    } catch (Exception* e) {
        ReportException(ExceptionHolder<>(e));
    }
    return RestoreDefaultCover();
}

bool VemoraAppBase::OpenMainWindow()
{
    if (!TryCreateMainWindow() && !(RestoreDefaultCover() && TryCreateMainWindow())) {
        ShowFixedMessage(IDS_MAIN_WINDOW_FAILED, kAlertError);
        return false;
    }
    // The settings record a cover only once the main window has taken it, so
    // the application is told after the window's manager.
    coverManager.RemoveCoverChangeEventHandler(this);
    coverManager.AddCoverChangeEventHandler(this);
    return true;
}

bool VemoraAppBase::TryCreateMainWindow()
{
    try {
        return CreateMainWindow();
    } catch (Exception* e) {
        ReportException(ExceptionHolder<>(e));
        return false;
    }
}

void VemoraAppBase::OpenCoverBrowser()
{
    const Path& base = settings.GetBaseFolder().IsEmpty() ? GetAppFolder() : settings.GetBaseFolder();
    bool created;
    try {
        created = CreateCoverBrowser(base.Append(kCoversFolder));
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        WriteFailureDiagnostic("Vemora: the cover browser was not created", *ended);
        created = false;
    }
    if (!created) {
        ShowFixedMessage(IDS_COVER_BROWSER_FAILED, kAlertError);
        return;
    }
    if (settings.IsCoverBrowserVisible())
        ShowCoverBrowser(true);
}
