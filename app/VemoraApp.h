#pragma once
// The application as every other part of the program sees it: its services,
// its folder rules, the keymap and the cover browser. There is one per process,
// reached through GetVemoraApp(); VemoraAppBase implements what needs no
// windowing system and the platform's application the rest.
#include <string>

#include "app/WaitingUI.h"
#include "core/MessageBoxProvider.h"

class AppSettings;
class CommandLineParam;
class CoverManager;
class Exception;
class ExceptionMessageGenerator;
class KeyMappingManager;
class KeyNameDB;
class LangFileInfoCollection;
class Path;
class UIMessageProvider;

class VemoraApp : public virtual MessageBoxProvider, public virtual WaitingUI {
public:
    ~VemoraApp() override {}

    virtual CoverManager& GetCoverManager() = 0;
    virtual AppSettings& GetAppSettings() = 0;
    virtual UIMessageProvider& GetMessageProvider() = 0;
    virtual ExceptionMessageGenerator& GetExceptionMessageGenerator() = 0;
    virtual CommandLineParam& GetCommandLineParam() = 0;
    // "jaJP" for the built-in texts, otherwise the active pack's code.
    virtual void GetLanguageCode(std::string& code) = 0;
    // Read from the language-pack folder on first use.
    virtual const LangFileInfoCollection& GetLangFileInfos() = 0;
    // The form in which a pack path is stored in the "languageFile" setting.
    virtual void PathToLangFileSetting(Path& setting, const Path& packPath) = 0;
    // The pack a stored setting names; empty for the built-in texts, for no
    // choice yet and for a setting that names something outside the folder.
    virtual void LangFileSettingToPath(Path& packPath, const Path& setting) = 0;
    // The path with a leading virtual component ("${AppKeymaps}") replaced by
    // its folder; any other path comes back unchanged.
    virtual void ExpandVirtualPath(Path& out, const Path& path) = 0;
    // The path under the virtual component of the name, or empty when it cannot
    // be expressed so.
    virtual void MakeVirtualPath(Path& out, const Path& path, const char* name) = 0;
    // Replaces the main window's key bindings by those of the file, once it has
    // loaded; a failure passes on and leaves the bindings in force.
    virtual void LoadKeyMappings(const Path& file) = 0;
    virtual KeyNameDB& GetKeyNameDB() = 0;
    // Whether a keymap file's platform name is this platform's.
    virtual bool CheckPlatform(const char* platform) = 0;
    virtual KeyMappingManager& GetKeyMappingManager() = 0;
    virtual void ShowCoverBrowser(bool show) = 0;
    virtual bool IsCoverBrowserVisible() = 0;
};

// The running application, or null while there is none.
VemoraApp* GetVemoraApp();

// Shows the message for ex through provider with the running application's
// generator (the English fallback text when there is no application) and returns
// the button pressed. The caller still Delete()s ex.
int ShowExceptionMessage(MessageBoxProvider* provider, Exception* ex, int buttons, int alert, int defaultButton);
