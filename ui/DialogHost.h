#pragma once
// What the cover browser, the about-this-cover box and the preferences need of
// the application: besides the main window's needs, the busy state, the
// language catalogue and its setting form, the keymap folders and bindings, the
// texts, the platform's abilities and the clock. The application implements it;
// the dialog logic never reaches further.
#include <cstdint>
#include <string>

#include "core/WaitingUI.h"
#include "ui/MainUIHost.h"
#include "ui/UIMessageSource.h"

class KeyNameDB;
class LangFileInfoCollection;
class Path;

class DialogHost : public MainUIHost, public UIMessageSource, public virtual WaitingUI {
public:
    ~DialogHost() override {}

    // The code cover texts are read in: "jaJP" for the built-in texts,
    // otherwise the active pack's code.
    virtual void GetLanguageCode(std::string& code) = 0;

    // Read from the language-pack folder on first use.
    virtual const LangFileInfoCollection& GetLangFileInfos() = 0;
    // The form in which a pack path is stored in the "languageFile" setting.
    virtual void PathToLangFileSetting(Path& setting, const Path& packPath) = 0;
    // The pack a stored setting names; empty for the built-in texts, for no
    // choice yet and for a setting that names something outside the folder.
    virtual void LangFileSettingToPath(Path& packPath, const Path& setting) = 0;

    // Where the user's installed covers live ("${UserCovers}").
    virtual void GetUserCoversFolder(Path& folder) = 0;
    // The path with a leading virtual component ("${AppKeymaps}",
    // "${UserKeymaps}", "${UserCovers}") replaced by its folder; any other path
    // comes back unchanged.
    virtual void ExpandVirtualPath(Path& out, const Path& path) = 0;
    // Whether a keymap file's platform name is this platform's.
    virtual bool CheckPlatform(const char* platform) = 0;
    // Replaces the main window's bindings once the file has loaded; a failure
    // passes on and leaves the bindings in force.
    virtual void LoadKeyMappings(const Path& file) = 0;
    virtual KeyNameDB& GetKeyNameDB() = 0;

    // Whether the main window can be translucent with smoothed edges.
    virtual bool IsTranslucentWindowSupported() = 0;
    // Seconds since 1970, truncated to 32 bits.
    virtual uint32_t GetSecondsSince1970() = 0;
};

// The busy state for as long as it lives, also when an exception passes.
class WaitingIndication {
public:
    explicit WaitingIndication(DialogHost& host) : host(host) { host.BeginWaitingUI(); }
    ~WaitingIndication() { host.EndWaitingUI(); }
    WaitingIndication(const WaitingIndication&) = delete;
    WaitingIndication& operator=(const WaitingIndication&) = delete;

private:
    DialogHost& host;
};
