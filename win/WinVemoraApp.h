#pragma once
// The Windows program's one application object: the framework application and
// the platform-independent core at once. It supplies the folders, message boxes,
// the wait cursor, language packs and the two top-level windows to the core's
// start-up, runs the message loop with its filter chain, and keeps the modal
// state of the main window and the cover browser together: a close that arrives
// while a modal dialog, a menu or a nested loop runs waits until it has ended.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>

#include "app/VemoraAppBase.h"
#include "core/WinUIMessageProvider.h"
#include "settings/WinLangFile.h"
#include "win/CTovApp.h"
#include "win/WinLayeredWindowAPI.h"
#include "win/WinDialogHost.h"
#include "win/WinMessageFilterList.h"
#include "win/WinMonitorInfo.h"

class CTovDlg;
class WinMainWindow;

// Gives the framework's report hook a name of its own, since the core's hook of
// the same signature deletes what it shows and the framework's must not.
class WinVemoraAppFrame : public CTovApp {
public:
    void ReportException(Exception* e) final { ReportFrameworkException(e); }

protected:
    virtual void ReportFrameworkException(Exception* e) = 0;
};

class WinVemoraApp : public WinVemoraAppFrame,
                     public VemoraAppBase,
                     public WinDialogHost,
                     private LanguageModuleSource {
public:
    // The exit code of a start-up that ended before the message loop.
    static constexpr int StartUpFailedExitCode = 1;
    static const char* const MainWindowClassName;

    // Marks a modal state (a dialog, a menu, a message box, a nested loop) for
    // as long as it lives. A close requested meanwhile is carried out after the
    // last one ends.
    class ModalScope {
    public:
        explicit ModalScope(WinVemoraApp& app);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        WinVemoraApp& app;
    };

    WinVemoraApp();
    // Tears the windows down (saving what they save) if nothing did before.
    ~WinVemoraApp() override;

    bool InitInstance() override;
    void ExitInstance() override;
    int Run() override;
    int InitFailureExitCode() override { return StartUpFailedExitCode; }

    // The platform's preparations and the whole start-up with these arguments.
    bool StartUpWindows(int argumentCount, const char* const* arguments);

    const Path& GetAppFolder() override;
    const Path& GetUserFolder() override;
    bool CheckPlatform(const char* platform) override;
    void ShowCoverBrowser(bool show) override;
    bool IsCoverBrowserVisible() override;
    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override;
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override;
    void BeginWaitingUI() override;
    void EndWaitingUI() override;
    // Files given while one is being installed wait for it, in order.
    void InstallCover(const std::string& source) override;
    bool IsTranslucentWindowSupported() override { return layeredWindowAPI.IsAvailable(); }

    // What the program's dialogs take from the application.
    HINSTANCE GetDialogModule() override { return GetLangResourceModule(); }
    UIMessageProvider& GetMessageTexts() override { return GetMessageProvider(); }
    const WinMonitorInfo* GetMonitorInfo() override { return &monitorInfo; }
    WinMessageFilterList& GetMessageFilters() override { return filters; }

    void InstallMessageFilter(WinMessageFilter* filter) { filters.Install(filter); }
    void UninstallMessageFilter(WinMessageFilter* filter) { filters.Uninstall(filter); }
    bool IsMessageFilterInstalled(const WinMessageFilter* filter) const { return filters.IsInstalled(filter); }
    // One message of a loop: the filters, the cover browser's navigation, then
    // translation and dispatch. False when a filter consumed it.
    bool ProcessMessage(MSG& message);
    // A nested loop until done is set, counted as a modal state. A quit message
    // ends it early and is posted again for the loops outside.
    void RunNestedLoop(const bool& done);

    // Brings the enabled state of both top-level windows to the request.
    void EnableMainWindows(bool enable);
    // Activates the dialog that disabled the windows.
    void ActivateEnabledPopup();
    // Ends the program: both windows go (the main window saving first) and the
    // loop is told to quit. While a modal state runs it is asked to end and the
    // close follows once it has.
    void Quit();
    bool IsModalStateRunning() const;
    bool IsQuitPending() const { return quitPending; }
    void RefreshMonitors();

    HWND GetMainWindowHandle() const;
    WinMainWindow* GetMainWindow() const { return mainWindow.get(); }
    HWND GetCoverBrowserHandle() const;
    WinLayeredWindowAPI& GetLayeredWindowAPI() { return layeredWindowAPI; }
    // The module menus, dialogs and strings come from: the pack's or the program's.
    HINSTANCE GetLangResourceModule() const;
    HINSTANCE GetProgramModule() const;

protected:
    void ReportFrameworkException(Exception* e) override;
    void LoadLangFile(const Path& path) override;
    std::unique_ptr<LangPack> CreateLangPackReader() override;
    bool CreateMainWindow() override;
    void ShowMainWindow() override;
    bool CreateCoverBrowser(const Path& coversFolder) override;
    void BringMainWindowToFront() override;

private:
    void* GetLanguageModule() override;
    bool RegisterMainWindowClass();
    // Both windows torn down and destroyed; the main window saves on the way.
    void DestroyWindows();
    void EndModalStates();
    void ModalStateEnded();

    Path appFolder;
    Path userFolder;
    HCURSOR waitCursor;
    int waitNesting;
    HCURSOR savedCursor;
    WinLayeredWindowAPI layeredWindowAPI;
    WinMonitorInfo monitorInfo;
    WinLangFile langPack;
    WinMessageFilterList filters;
    std::unique_ptr<WinMainWindow> mainWindow;
    std::unique_ptr<CTovDlg> coverBrowser;
    bool enablingInProgress;
    std::deque<std::string> pendingCovers;
    bool installingCover;
    int modalDepth;
    bool quitPending;
};
