/*
 * Supplies the folders, settings text and recording application on which tests of start-up and
 * covers are built. A test makes an AppFolders, writes a settings file, constructs TestApp on the
 * App and User paths and calls Start, which enters VemoraAppBase::StartUp and comes back through
 * the overrides below. Those append to one log, so its order is the order of the calls. The public
 * fail switches are read during start-up and have to be set before it. Face and CountBindings then
 * turn the drawn window and the loaded keymap into values that can be compared.
 */
#pragma once
// An application over a program folder and a user folder of its own in the
// test's scratch space, with the shipped covers and keymaps copied in, so a
// test can break any of them. Its message boxes, cover browser and language
// packs are recorded: "message 10991 warning", "text Could not find file.".
// The main window is the software one, so covers are really drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/VemoraAppBase.h"
#include "content/ContentFiles.h"
#include "core/TextTable.h"
#include "core/TextTableMessageProvider.h"
#include "cover/SurfaceSkinAppearance.h"
#include "keymap/PlatformChecker.h"
#include "settings/LangPackActivation.h"
#include "settings/ScriptedLangPack.h"
#include "support/ScratchFiles.h"
#include "ui/SoftwareMainWindow.h"

namespace apptest {

// Comparing two logs checks the entries, their number and their order at once.
typedef std::vector<std::string> Log;

// A fresh folder for the test, holding "app" (Covers/, Keymaps/) and "user".
class AppFolders {
public:
    // Order matters: the old tree goes first, then the parent folders are made, then the shipped
    // files are copied in.
    explicit AppFolders(const char* name) : root(ScratchFiles::Folder().Append(name))
    {
        // Does nothing if the folder is absent. Files left from an earlier run would make the
        // copies below throw, since they do not ask for overwriting.
        std::filesystem::remove_all(root.GetString());
        CreateFolderWithParents(App().Append("Covers").GetString());
        CreateFolderWithParents(User().GetString());
        for (const char* cover : {"default", "graphite"})
            std::filesystem::copy(ContentFiles::CoverFolder(cover).GetString(), Cover(cover).GetString(),
                                  std::filesystem::copy_options::recursive);
        std::filesystem::copy(ContentFiles::SourceFolder().Append("Keymaps").GetString(),
                              App().Append("Keymaps").GetString(), std::filesystem::copy_options::recursive);
    }

    Path Root() const { return root; }
    Path App() const { return root.Append("app"); }
    Path User() const { return root.Append("user"); }
    Path Cover(const char* name) const { return App().Append("Covers").Append(name); }
    Path SettingsFile() const { return User().Append("Setting.xml"); }

    // Neither removal complains about something already gone, so a mistyped name passes silently
    // and the test runs with nothing broken.
    void RemoveCover(const char* name) const { std::filesystem::remove_all(Cover(name).GetString()); }
    void RemoveFile(const Path& path) const { std::filesystem::remove(path.GetString()); }

private:
    Path root;
};

// The settings file as the program writes it, with the values that vary here.
struct SettingsText {
    std::string coverDef = "Covers/default/CoverDef.xml";
    std::string languageFile;
    std::string keymapFile;

    // Tests compare this with the file byte for byte, so element order, indentation and the
    // carriage returns are part of the expectation. A SettingsText left untouched gives the text
    // expected after a first start.
    std::string Bytes() const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<vemoraSettings>\r\n"
               "  <lastCoverDef>" + coverDef + "</lastCoverDef>\r\n"
               "  <lastCoverNo>0</lastCoverNo>\r\n"
               "  <lastMainWindowX>100</lastMainWindowX>\r\n"
               "  <lastMainWindowY>100</lastMainWindowY>\r\n"
               "  <lastCoverBrowserX>200</lastCoverBrowserX>\r\n"
               "  <lastCoverBrowserY>200</lastCoverBrowserY>\r\n"
               "  <coverBrowserVisible>false</coverBrowserVisible>\r\n"
               "  <mainWindowAlwaysOnTop>false</mainWindowAlwaysOnTop>\r\n"
               "  <mainWindowLocked>false</mainWindowLocked>\r\n"
               "  <mainWindowOpacity>255</mainWindowOpacity>\r\n"
               "  <mainWindowEdgeSmoothing>0</mainWindowEdgeSmoothing>\r\n"
               "  <languageFile>" + languageFile + "</languageFile>\r\n"
               "  <keymapFile>" + keymapFile + "</keymapFile>\r\n"
               "  <mainWindowZoom>auto</mainWindowZoom>\r\n"
               "</vemoraSettings>\r\n";
    }
};

// Turns the alert kind into the last word of a log entry, as in "message 10991 warning".
inline const char* AlertName(int alert)
{
    switch (alert) {
    case MessageBoxProvider::kAlertWarning: return "warning";
    case MessageBoxProvider::kAlertError: return "error";
    default: return "other";
    }
}

class TestApp : public VemoraAppBase {
public:
    TestApp(const Path& appFolder, const Path& userFolder)
        : VemoraAppBase(std::make_unique<TextTableMessageProvider>(EnglishTexts())),
          appFolder(appFolder),
          userFolder(userFolder)
    {
    }
    // Drops the window while the application and keymap manager it was given are still whole; the
    // base class, with that manager, is destroyed only after this.
    ~TestApp() override { window.reset(); }

    // Builds the argument array with a program name in front, so {"-f", path} arrives as three
    // arguments. The pointers refer to the caller's strings, which live until StartUp returns.
    bool Start(const std::vector<std::string>& words = {})
    {
        std::vector<const char*> arguments{"vemora"};
        for (const std::string& word : words)
            arguments.push_back(word.c_str());
        return StartUp(static_cast<int>(arguments.size()), arguments.data());
    }

    const Path& GetAppFolder() override { return appFolder; }
    const Path& GetUserFolder() override { return userFolder; }
    bool CheckPlatform(const char* platform) override { return WindowsPlatformChecker().CheckPlatform(platform); }
    void ShowCoverBrowser(bool show) override
    {
        coverBrowserVisible = show;
        log.push_back(show ? "show cover browser" : "hide cover browser");
    }
    bool IsCoverBrowserVisible() override { return coverBrowserVisible; }
    int DoMessageBox(int messageID, int buttons, int alert, int) override
    {
        // A box with other buttons fails the test but still gets OK as its answer, so the run goes
        // on.
        EXPECT_EQ(kButtonsOK, buttons);
        log.push_back("message " + std::to_string(messageID) + " " + AlertName(alert));
        return kResultOK;
    }
    // Only the first line: the rest names files in the scratch folder.
    int DoMessageBox(const char* text, int buttons, int, int) override
    {
        EXPECT_EQ(kButtonsOK, buttons);
        std::string line(text);
        // Without a line break find gives npos, and substr then keeps the whole text.
        log.push_back("text " + line.substr(0, line.find('\n')));
        return kResultOK;
    }
    void InstallCover(const std::string& source) override { log.push_back("install cover " + source); }
    void BeginWaitingUI() override { ++waitingDepth; }
    // The count stops at zero, so an end without a begin leaves it there and does not cancel a
    // later begin.
    void EndWaitingUI() override
    {
        if (waitingDepth > 0)
            --waitingDepth;
    }

    SoftwareMainWindow* Window() { return window.get(); }
    // Needs a window: after a start that failed, check Window() for null before calling this.
    MainUIManager& Manager() { return window->GetManager(); }

    Path appFolder;
    Path userFolder;
    Log log;
    ScriptedLangPack packs;
    // The Windows language identifier for Japanese, which is why a first start takes the Japanese
    // keymap unless a test changes it.
    unsigned short userLangID = 1041;
    bool failMainWindow = false;
    bool failCoverBrowser = false;
    bool coverBrowserVisible = false;
    Path coversFolder;
    int waitingDepth = 0;

protected:
    // Activation works on the scripted packs and reports the language through code, which is then
    // passed on to the application.
    void LoadLangFile(const Path& path) override
    {
        std::string code;
        ActivateLangPack(packs, path, code);
        SetLanguageCode(code);
    }
    // A new reader begins with the files scripted in packs, so a test describes its language packs
    // in one place.
    std::unique_ptr<LangPack> CreateLangPackReader() override
    {
        std::unique_ptr<ScriptedLangPack> reader(new ScriptedLangPack());
        reader->files = packs.files;
        return reader;
    }
    unsigned short GetUserDefaultLangID() override { return userLangID; }
    // Reads the position from the settings, so they must be loaded by now; the standard text puts
    // the window at 100, 100. When failMainWindow is set, no window is made and Window() stays
    // null.
    bool CreateMainWindow() override
    {
        if (failMainWindow)
            return false;
        AppSettings& settings = GetAppSettings();
        window.reset(new SoftwareMainWindow(
            *this, &GetKeyMappingManager(),
            SurfacePoint{settings.GetLastMainWindowX(), settings.GetLastMainWindowY()}));
        return true;
    }
    void ShowMainWindow() override { log.push_back("show main window"); }
    bool CreateCoverBrowser(const Path& folder) override
    {
        // Recorded before the result is decided, so a test can check the folder even when the
        // browser is made to fail.
        coversFolder = folder;
        return !failCoverBrowser;
    }
    void BringMainWindowToFront() override {}

private:
    std::unique_ptr<SoftwareMainWindow> window;
};

// How many keys the main window's category binds.
inline int CountBindings(KeyMappingManager& keys)
{
    // Returns true so that the visit goes on to the next key; the count runs on over the calls
    // below.
    class Counter : public KeyMappingManager::KeyVisitor {
    public:
        bool Visit(const KeyEventParameter&) override
        {
            ++count;
            return true;
        }
        int count = 0;
    } counter;
    // Visits the keys of the function numbers -1 to 30 in turn, 32 calls in all, and adds them up.
    // Callers mostly need to know whether the sum is above zero.
    for (int function = -1; function < 31; ++function)
        keys.VisitKeys(function, counter);
    return counter.count;
}

}  // namespace apptest

namespace apptest {

// The pixels of the main window as drawn, row by row; empty without a skin.
inline std::string Face(MainUIManager& manager)
{
    // A manager without an appearance gives null here as well, and so does an appearance of
    // another kind; both end in the empty string.
    const SurfaceSkinAppearance* appearance = dynamic_cast<const SurfaceSkinAppearance*>(manager.GetSkinAppearance());
    if (!appearance)
        return std::string();
    // Copies stride times height bytes, including any padding at the row ends, so two faces are
    // equal only if the whole buffers are.
    const DIBSurface& surface = appearance->GetSurface();
    return std::string(reinterpret_cast<const char*>(surface.GetPixels()),
                       surface.GetStride() * static_cast<size_t>(surface.GetHeight()));
}

// A settings file naming the cover and keymap, before the application starts.
inline SettingsText WriteSettings(const AppFolders& folders, const char* cover)
{
    // Returned as well as written, so a caller can alter one value and write it again, or use it
    // as the expected contents.
    SettingsText text;
    text.coverDef = std::string("Covers/") + cover + "/CoverDef.xml";
    text.languageFile = "#Built-In#";
    text.keymapFile = "${AppKeymaps}/UsQWERTY.vmkxw";
    ScratchFiles::WriteBytes(folders.SettingsFile().GetString(), text.Bytes());
    return text;
}

}  // namespace apptest
