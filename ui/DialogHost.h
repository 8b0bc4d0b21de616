#pragma once
// What the cover browser, the about-this-cover box and the preferences need of
// the application: besides the main window's needs, the busy state, the
// language catalogue and its setting form, the keymap folders and bindings, the
// texts, the platform's abilities and the clock. The application implements it;
// the dialog logic never reaches further.
#include <cstdint>
#include <string>

#include "ui/MainUIHost.h"
#include "ui/UIMessageSource.h"

class KeyNameDB;
class LangFileInfoCollection;
class Path;

class DialogHost : public MainUIHost, public UIMessageSource {
public:
    ~DialogHost() override {}

    // Nested; only the outermost end takes the busy state away.
    virtual void BeginWaitingUI() = 0;
    virtual void EndWaitingUI() = 0;
    // The code cover texts are read in.
    virtual void GetLanguageCode(std::string& code) = 0;

    virtual const LangFileInfoCollection& GetLangFileInfos() = 0;
    virtual void PathToLangFileSetting(Path& setting, const Path& packPath) = 0;
    virtual void LangFileSettingToPath(Path& packPath, const Path& setting) = 0;

    // Where the user's installed covers live ("${UserCovers}").
    virtual void GetUserCoversFolder(Path& folder) = 0;
    // "${AppKeymaps}" and "${UserKeymaps}" replaced by their folders.
    virtual void ExpandVirtualPath(Path& out, const Path& path) = 0;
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
