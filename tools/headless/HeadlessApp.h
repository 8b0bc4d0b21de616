#pragma once
// The real application core with the platform's part done in memory: folders
// from the command line, message boxes printed, the main window a software
// one, no cover browser window and no language packs (the built-in texts).
#include <cstdio>
#include <memory>

#include "app/VemoraAppBase.h"
#include "ui/SoftwareMainWindow.h"

class HeadlessApp : public VemoraAppBase {
public:
    // Messages are printed to out, which is borrowed.
    HeadlessApp(const Path& appFolder, const Path& userFolder, std::FILE* out);
    // Closes the main window (saving its position and the settings) first.
    ~HeadlessApp() override;

    const Path& GetAppFolder() override { return appFolder; }
    const Path& GetUserFolder() override { return userFolder; }
    bool CheckPlatform(const char* platform) override;
    void ShowCoverBrowser(bool show) override;
    bool IsCoverBrowserVisible() override { return coverBrowserVisible; }
    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override;
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override;
    // There is no cover browser to install into; the request is only reported.
    void InstallCover(const std::string& source) override;
    void BeginWaitingUI() override {}
    void EndWaitingUI() override {}

    // Null before start-up made it and after it was closed.
    SoftwareMainWindow* GetMainWindow() { return mainWindow.get(); }
    void CloseMainWindow();

protected:
    void LoadLangFile(const Path& path) override;
    std::unique_ptr<LangPack> CreateLangPackReader() override;
    bool CreateMainWindow() override;
    void ShowMainWindow() override;
    bool CreateCoverBrowser(const Path& coversFolder) override;
    void BringMainWindowToFront() override {}

private:
    Path appFolder;
    Path userFolder;
    std::FILE* out;
    bool coverBrowserVisible;
    std::unique_ptr<SoftwareMainWindow> mainWindow;
};
