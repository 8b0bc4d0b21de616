/*
 * Fills in the platform hooks of the application base, printing to out where a real program would
 * open a box or a browser. Message boxes return at once, so a script is not held up waiting for an
 * answer. Language packs fail to load by exception, and the main window is a software object that
 * this class owns.
 */
#include "HeadlessApp.h"

#include <memory>
#include <string>

#include "core/ComponentExceptions.h"
#include "core/TextTable.h"
#include "core/TextTableMessageProvider.h"
#include "keymap/PlatformChecker.h"
#include "settings/LangPack.h"

namespace {

// Packs are Windows modules; here none loads, so the catalogue holds only the
// built-in language.
class NoLangPack : public LangPack {
public:
    // The exception is thrown as a pointer, so a handler has to catch a pointer type, not a
    // reference.
    void Load(const Path& path) override { throw new LangFileExceptions::LoadFailed(path.GetText()); }
    void Free() override {}
    bool IsLoaded() const override { return false; }
    bool CheckVersion() override { return false; }
    void GetLanguageCode(std::string& code) override { code.clear(); }
    void GetLanguageName(std::string& name) override { name.clear(); }
    unsigned short GetLangID() override { return 0; }
};

const char* AlertName(int alert)
{
    switch (alert) {
    case MessageBoxProvider::kAlertInformation:
    case MessageBoxProvider::kAlertInformation2: return "information";
    case MessageBoxProvider::kAlertWarning: return "warning";
    case MessageBoxProvider::kAlertError: return "error";
    default: return "plain";
    }
}

// Each line of the text indented under the heading.
void PrintMessage(std::FILE* out, const std::string& heading, const std::string& text)
{
    std::fprintf(out, "%s\n", heading.c_str());
    size_t start = 0;
    // With <= an empty text still prints one indented line, and "a\n" prints "a" followed by an
    // empty line. Without a further newline, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::fprintf(out, "  %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace

HeadlessApp::HeadlessApp(const Path& appFolder, const Path& userFolder, std::FILE* out)
    : VemoraAppBase(std::make_unique<TextTableMessageProvider>(JapaneseTexts())),
      appFolder(appFolder),
      userFolder(userFolder),
      out(out),
      coverBrowserVisible(false)
{
}

HeadlessApp::~HeadlessApp()
{
    CloseMainWindow();
}

// Resetting an empty pointer does nothing, so the destructor can call this after the window was
// already closed.
void HeadlessApp::CloseMainWindow()
{
    mainWindow.reset();
}

bool HeadlessApp::CheckPlatform(const char* platform)
{
    // Keymaps name the platform the program is made for.
    return WindowsPlatformChecker().CheckPlatform(platform);
}

void HeadlessApp::InstallCover(const std::string& source)
{
    std::fprintf(out, "cover not installed without a cover browser: %s\n", source.c_str());
}

void HeadlessApp::ShowCoverBrowser(bool show)
{
    coverBrowserVisible = show;
    // The flag and the setting hold the same fact and have to change together.
    GetAppSettings().SetCoverBrowserVisible(show);
    std::fprintf(out, "cover browser %s\n", show ? "shown" : "hidden");
}

// The button set and the default button are ignored: even a question with several answers gets
// kResultOK.
int HeadlessApp::DoMessageBox(int messageID, int, int alert, int)
{
    std::string text;
    GetMessageProvider().LoadMessageText(messageID, text);
    PrintMessage(out, "message " + std::to_string(messageID) + " (" + AlertName(alert) + ")", text);
    return kResultOK;
}

int HeadlessApp::DoMessageBox(const char* text, int, int alert, int)
{
    // A null text becomes an empty one, because a std::string cannot be built from a null pointer.
    PrintMessage(out, std::string("message (") + AlertName(alert) + ")", text ? text : "");
    return kResultOK;
}

void HeadlessApp::LoadLangFile(const Path& path)
{
    throw new LangFileExceptions::LoadFailed(path.GetText());
}

std::unique_ptr<LangPack> HeadlessApp::CreateLangPackReader()
{
    return std::unique_ptr<LangPack>(new NoLangPack());
}

// The window starts at the position held in the settings, so those have to be loaded before this
// runs.
bool HeadlessApp::CreateMainWindow()
{
    AppSettings& settings = GetAppSettings();
    mainWindow.reset(new SoftwareMainWindow(*this, &GetKeyMappingManager(),
                                            SurfacePoint{settings.GetLastMainWindowX(), settings.GetLastMainWindowY()}));
    return true;
}

// Needs the window from CreateMainWindow; the pointer is not tested here.
void HeadlessApp::ShowMainWindow()
{
    mainWindow->GetController().ShowUI();
}

bool HeadlessApp::CreateCoverBrowser(const Path& coversFolder)
{
    std::fprintf(out, "covers folder %s\n", coversFolder.GetText());
    return true;
}
