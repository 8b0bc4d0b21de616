#pragma once
// The platform-independent application: it owns the settings, the cover manager,
// the message machinery, the command line, the language catalogue, the key
// bindings and the key names; it knows the folder and virtual-path rules, loads
// the settings, the keymap and the current cover with the fallback to the
// default cover, records cover changes in the settings and runs the start-up
// steps. Folders, windows, message boxes, the wait cursor and language packs
// are the platform's: they are the pure virtuals a platform application (or a
// test double) supplies.
#include <memory>
#include <string>
#include <utility>

#include "app/VemoraApp.h"
#include "core/ExceptionMessageGenerator.h"
#include "core/Path.h"
#include "cover/CoverChangeEventHandler.h"
#include "cover/CoverManager.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyNameDB.h"
#include "keymap/MainWindowKeyFunc.h"
#include "keymap/PlatformChecker.h"
#include "settings/AppSettings.h"
#include "settings/CommandLineParam.h"
#include "settings/LangFileInfoCollection.h"
#include "ui/Clipboard.h"

class CoverWatch;
class FolderWatch;
class LangPack;

class VemoraAppBase : public VemoraApp, public CoverChangeEventHandler {
public:
    // messageProvider gives the user-interface texts of the language in use.
    // Becomes the running application (GetVemoraApp).
    explicit VemoraAppBase(std::unique_ptr<UIMessageProvider> messageProvider);
    // Stops listening to the cover manager first, then ends the members in
    // reverse order.
    ~VemoraAppBase() override;

    CoverManager& GetCoverManager() override { return coverManager; }
    AppSettings& GetAppSettings() override { return settings; }
    UIMessageProvider& GetMessageProvider() override { return *messageProvider; }
    ExceptionMessageGenerator& GetExceptionMessageGenerator() override { return exceptionMessageGenerator; }
    CommandLineParam& GetCommandLineParam() override { return commandLineParam; }
    void GetLanguageCode(std::string& code) override { code = languageCode; }
    const LangFileInfoCollection& GetLangFileInfos() override;
    void PathToLangFileSetting(Path& setting, const Path& packPath) override;
    void LangFileSettingToPath(Path& packPath, const Path& setting) override;
    // Throws PathExceptions::VirtualPathOutsideFolder when what follows the
    // virtual component climbs out of its folder.
    void ExpandVirtualPath(Path& out, const Path& path) override;
    void MakeVirtualPath(Path& out, const Path& path, const char* name) override;
    void LoadKeyMappings(const Path& file) override;
    KeyNameDB& GetKeyNameDB() override { return keyNameDB; }
    KeyMappingManager& GetKeyMappingManager() override { return keyMappingManager; }
    // None until the platform hands one over with SetClipboard.
    Clipboard* GetClipboard() override { return clipboard.get(); }
    // Takes ownership, ending the clipboard it replaces.
    void SetClipboard(std::unique_ptr<Clipboard> value) { clipboard = std::move(value); }

    // The texts of the language in use, for the dialogs.
    void LoadMessageText(int messageID, std::string& text) override;
    void GenerateMessage(Exception* exception, std::string& message) override;
    // The software windows can; a platform without translucent windows says not.
    bool IsTranslucentWindowSupported() override { return true; }
    uint32_t GetSecondsSince1970() override;

    // "UserCovers" in the per-user folder, where installed covers go.
    void GetUserCoversFolder(Path& folder) override;
    // "AppKeymaps", "UserKeymaps" and "UserCovers", exactly; any other name throws
    // PathExceptions::VirtualPathNameNotInterpreted.
    virtual void ResolveVirtualPathName(Path& folder, const std::string& name);
    // The folder of the program file.
    virtual const Path& GetAppFolder() = 0;
    // The per-user folder of the settings and the user's keymaps; empty when
    // the platform cannot name one.
    virtual const Path& GetUserFolder() = 0;
    // base joined with path; an empty base stands for the program folder.
    virtual void ToAbsolutePath(Path& out, const Path& base, const Path& path);
    // The path relative to base (the program folder when empty); throws
    // PathExceptions::RelativePathNotExist when there is none.
    virtual void ToRelativePath(Path& out, const Path& base, const Path& path);

    // The cover manager tells the application so that the settings name the
    // cover in use (a user cover through "${UserCovers}"); a failure to save is
    // shown and otherwise ignored.
    void CoverDefChanged() override;
    void CurrentCoverChanged() override;

    MessageBoxProvider& GetMessageBoxProvider() override { return *this; }
    // Shows the exception's message (OK, warning) and deletes it.
    void ReportException(ExceptionHolder<> exception) override;

    // Gives the exception message generator its texts; the first start-up step.
    void ConnectMessageGenerator();
    // The user's "Setting.xml", its folder created with missing parents (whose
    // failures pass on); left empty when there is no user folder.
    void GetSettingsFilePath(Path& out);
    // A missing file is created with the defaults (a failure to write it is
    // shown, and loading still counts as done); any other failure shows the
    // settings message and passes on.
    void LoadSettings(const Path& file);
    // Adds the names of the key-name file; failures pass on.
    void LoadKeyNames(const Path& file);
    // Makes cover coverNo of the definition (relative to baseFolder, or under
    // "${UserCovers}") current without recording it in the settings; failures
    // pass on, among them a virtual path that climbs out of its folder.
    void LoadCoverDef(const Path& baseFolder, const Path& coverDef, int coverNo);
    // Switches to the default cover and records it; false when the settings
    // name it already or it cannot be loaded.
    bool RestoreDefaultCover();
    // Loads the cover in use again from its files, keeping its number; the
    // settings name it already. Failures pass on with the old cover in force.
    void ReloadCover();

    // Installs a cover package or folder through the cover browser, which then
    // shows it selected; the outcome is shown to the user.
    virtual void InstallCover(const std::string& source) = 0;

    // Null unless the command line asked for the cover to be watched; the main
    // window's timer polls it.
    CoverWatch* GetCoverWatch() { return coverWatch.get(); }
    // The system's watch over a folder; throws a FileException when there is none.
    virtual std::unique_ptr<FolderWatch> OpenFolderWatch(const Path& folder);

    // The start-up steps up to the shown main window and cover browser: command
    // line, settings, language, key names, keymap, cover, windows. False when
    // start-up ends; every failure has been shown by then.
    bool StartUp(int argumentCount, const char* const* arguments);

    // The language-pack folder, "NLS" under the program folder.
    Path GetLangFileFolder();

    VemoraAppBase(const VemoraAppBase&) = delete;
    VemoraAppBase& operator=(const VemoraAppBase&) = delete;

protected:
    // Makes the pack the active language and calls SetLanguageCode with its code;
    // throws when it cannot be used, leaving nothing of it loaded.
    virtual void LoadLangFile(const Path& path) = 0;
    // Reads the packs for the catalogue; the caller owns it.
    virtual std::unique_ptr<LangPack> CreateLangPackReader() = 0;
    // The user's language as a Windows LANGID.
    virtual unsigned short GetUserDefaultLangID();
    // Creates the main window at the settings' position over the current
    // cover. False or an exception (shown here) means there is no window.
    virtual bool CreateMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
    // Creates the cover browser over the covers folder; false or an exception
    // means there is none.
    virtual bool CreateCoverBrowser(const Path& coversFolder) = 0;
    virtual void BringMainWindowToFront() = 0;

    // Also the language the cover manager reads cover texts in.
    void SetLanguageCode(const std::string& code);

private:
    class PlatformAdapter : public PlatformChecker {
    public:
        explicit PlatformAdapter(VemoraApp& app) : app(app) {}
        bool CheckPlatform(const char* platform) override { return app.CheckPlatform(platform); }

    private:
        VemoraApp& app;
    };

    class StartUpLangSite;

    // Saves the settings, showing the save message on failure.
    void SaveSettings();
    void ShowFixedMessage(int messageID, int alert);
    bool PrepareSettingsFile(Path& file);
    void LoadStartUpKeyNames();
    void LoadStartUpKeymap();
    bool LoadStartUpCover();
    bool OpenMainWindow();
    bool TryCreateMainWindow();
    void OpenCoverBrowser();
    // Loads the definition without recording it in the settings.
    void LoadCoverUnrecorded(const std::string& path, int coverNo);

    AppSettings settings;
    CoverManager coverManager;
    std::unique_ptr<UIMessageProvider> messageProvider;
    ExceptionMessageGenerator exceptionMessageGenerator;
    CommandLineParam commandLineParam;
    LangFileInfoCollection langFileInfos;
    bool langFileInfosLoaded;
    std::string languageCode;
    KeyMappingManager keyMappingManager;
    KeyNameDB keyNameDB;
    bool coverChangeSuppressed;
    MainWindowKeyFunc mainWindowKeyFunc;
    PlatformAdapter platformAdapter;
    std::unique_ptr<Clipboard> clipboard;
    // Last, so it goes first: it polls the cover manager.
    std::unique_ptr<CoverWatch> coverWatch;
};
