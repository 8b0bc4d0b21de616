/*
 * Runs the Windows program from preparation to exit. StartUpWindows loads the platform services
 * and registers the window class before handing over to the core's StartUp, because
 * CreateMainWindow relies on that class. Run then feeds each message through ProcessMessage, as
 * RunNestedLoop does for inner loops. Modal state is the sum of modalDepth and the main window's
 * enabled flag: Quit acts at once when neither reports one, otherwise it sets quitPending and
 * ModalStateEnded posts the close later. Window handles are looked up afresh through the two
 * handle getters, which answer null once a window is gone.
 */
#include "win/WinVemoraApp.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ResourceID.h"
#include "settings/AppSettings.h"
#include "settings/LangPackActivation.h"
#include "ui/CoverBrowser.h"
#include "win/CTovDlg.h"
#include "win/WinClipboard.h"
#include "win/WinDialogFactory.h"
#include "win/WinMainWindow.h"
#include "win/WinMessageBoxProvider.h"
#include "win/WinMonitorAPI.h"

#include "VemoraVersion.h"

namespace {

// Vendor and product name the folder that GetUserFolder builds, so changing either one makes the
// program look for its user data elsewhere.
const char kCompany[] = VEMORA_VENDOR;
const char kProduct[] = "Vemora";
const char kPlatformName[] = "Windows";
const char kMainWindowTitle[] = "Vemora";
// A pop-up has no caption of its own; the system-menu and minimize-box styles still let the
// taskbar offer those commands.
const DWORD kMainWindowStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;

// The application-data folder, or empty when the system names none.
std::string AppDataFolder()
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &items)) || !items)
        return std::string();
    char buffer[MAX_PATH] = "";
    BOOL found = SHGetPathFromIDListA(items, buffer);
    // The shell allocated the item list, so the shell's allocator has to free it. The path is
    // already in the buffer by then.
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        allocator->Free(items);
        allocator->Release();
    }
    return found ? std::string(buffer) : std::string();
}

// Tells whether a window is a dialog that can be cancelled now. "#32770" is the system's dialog
// class; a longer class name is cut to 15 characters and cannot match it. The cover browser is
// excluded because it stays open beside the main window, and a disabled dialog because another one
// is running on top of it.
bool IsModalCandidate(HWND window, HWND mainWindow, HWND coverBrowser)
{
    if (window == mainWindow || window == coverBrowser || !IsWindowEnabled(window))
        return false;
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, "#32770") == 0;
}

// EnumThreadWindows passes its callback a single value, so both excluded windows travel in one
// struct.
struct ModalSearch {
    HWND mainWindow;
    HWND coverBrowser;
};

// Acts as if Cancel had been pressed. The command is posted, so the enumeration finishes before
// any dialog starts to close; TRUE keeps it going to the next window.
BOOL CALLBACK CancelDialog(HWND window, LPARAM data)
{
    const ModalSearch* search = reinterpret_cast<const ModalSearch*>(data);
    if (IsModalCandidate(window, search->mainWindow, search->coverBrowser))
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

// Stores the first visible, enabled pop-up and stops there by returning FALSE. The main window is
// a pop-up too, and is passed over only while it is disabled.
BOOL CALLBACK FindEnabledPopup(HWND window, LPARAM data)
{
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if ((style & WS_POPUP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

const char* const WinVemoraApp::MainWindowClassName = "VemoraMainWindowClass";

WinVemoraApp::ModalScope::ModalScope(WinVemoraApp& app) : app(app)
{
    ++app.modalDepth;
}

// The count must drop before ModalStateEnded tests it. With two scopes open, the inner one leaves
// 1 and nothing happens; the outer one leaves 0 and a waiting close can go out.
WinVemoraApp::ModalScope::~ModalScope()
{
    --app.modalDepth;
    app.ModalStateEnded();
}

WinVemoraApp::WinVemoraApp()
    : VemoraAppBase(std::unique_ptr<UIMessageProvider>(new WinUIMessageProvider(this))),
      waitCursor(nullptr),
      waitNesting(0),
      savedCursor(nullptr),
      monitorInfo(WinMonitorAPI::System()),
      enablingInProgress(false),
      installingCover(false),
      modalDepth(0),
      quitPending(false)
{
    SetClipboard(std::make_unique<WinClipboard>());
}

// The windows go before the language pack is freed, since the cover browser was created from its
// module. After ExitInstance the window pointers are already empty and DestroyWindows does
// nothing.
WinVemoraApp::~WinVemoraApp()
{
    DestroyWindows();
    langPack.Free();
}

bool WinVemoraApp::InitInstance()
{
    return StartUpWindows(__argc, __argv);
}

bool WinVemoraApp::StartUpWindows(int argumentCount, const char* const* arguments)
{
    InitCommonControls();
    layeredWindowAPI.Load();
    waitCursor = LoadCursorA(nullptr, IDC_WAIT);
    try {
        monitorInfo.Refresh();
    } catch (Exception* e) {
        // Without the list the window is moved where it is asked to go.
        ExceptionHolder<> ended(e);
    }
    if (!RegisterMainWindowClass()) {
        DoMessageBox(IDS_MAIN_WINDOW_FAILED, kButtonsOK, kAlertError, kDefaultFirst);
        return false;
    }
    if (!StartUp(argumentCount, arguments))
        return false;
    // A cover author's edits are looked for from the main window's timer.
    if (GetCoverWatch() && mainWindow)
        mainWindow->StartCoverWatch();
    return true;
}

bool WinVemoraApp::RegisterMainWindowClass()
{
    HINSTANCE module = GetProgramModule();
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    // A second application object in one process (the tests) finds it registered.
    if (GetClassInfoExA(module, MainWindowClassName, &existing))
        return true;
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(IDI_VEMORA));
    return RegisterWindowClass(0, 0, 0, module, icon, LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr,
                               MainWindowClassName, nullptr) != 0;
}

void WinVemoraApp::ExitInstance()
{
    DestroyWindows();
    langPack.Free();
    layeredWindowAPI.Unload();
}

int WinVemoraApp::Run()
{
    MSG message = {};
    // GetMessageA answers -1 for a broken call; looping on would never end.
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
    // For WM_QUIT, wParam carries the code given to PostQuitMessage.
    return int(message.wParam);
}

bool WinVemoraApp::ProcessMessage(MSG& message)
{
    if (!filters.Filter(message))
        return false;
    HWND browser = GetCoverBrowserHandle();
    // IsDialogMessageA has already translated and dispatched a message it accepts, so passing it
    // on would handle it twice.
    if (browser && IsDialogMessageA(browser, &message))
        return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

// The flag is a reference that some handler sets while a message is processed. It is read again
// only after a message, so setting it without one leaves the loop waiting; if it is set on entry,
// no message is taken.
void WinVemoraApp::RunNestedLoop(const bool& done)
{
    ModalScope modal(*this);
    MSG message = {};
    while (!done) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The loops outside must see the quit too.
            PostQuitMessage(got == 0 ? int(message.wParam) : 0);
            return;
        }
        ProcessMessage(message);
    }
}

const Path& WinVemoraApp::GetAppFolder()
{
    if (appFolder.IsEmpty()) {
        char buffer[MAX_PATH] = "";
        DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
        // A length equal to the buffer size means a truncated path. The folder then stays empty
        // and the next call tries again.
        if (length > 0 && length < sizeof buffer)
            appFolder = Path(GetDirectoryPart(buffer));
    }
    return appFolder;
}

// Built once and kept: the application-data folder plus vendor and product, or the program's own
// folder when the system names none.
const Path& WinVemoraApp::GetUserFolder()
{
    if (userFolder.IsEmpty()) {
        std::string data = AppDataFolder();
        userFolder = data.empty() ? GetAppFolder() : Path(data).Append(kCompany).Append(kProduct);
    }
    return userFolder;
}

// Case is ignored, so "windows" matches as well; null never does.
bool WinVemoraApp::CheckPlatform(const char* platform)
{
    return platform && lstrcmpiA(platform, kPlatformName) == 0;
}

void WinVemoraApp::ShowCoverBrowser(bool show)
{
    HWND browser = GetCoverBrowserHandle();
    if (!browser)
        return;
    ShowWindow(browser, show ? SW_SHOW : SW_HIDE);
    // Stores the visibility Windows reports, not the one requested. Without a browser window the
    // setting keeps its old value.
    GetAppSettings().SetCoverBrowserVisible(IsCoverBrowserVisible());
}

bool WinVemoraApp::IsCoverBrowserVisible()
{
    HWND browser = GetCoverBrowserHandle();
    return browser && IsWindowVisible(browser);
}

// The owner is null before the main window exists, and the box then stands alone. The scope makes
// a close that arrives while the box is open wait until it has been answered.
int WinVemoraApp::DoMessageBox(int messageID, int buttons, int alert, int defaultButton)
{
    HWND owner = GetMainWindowHandle();
    WinMessageBoxProvider provider(owner, GetMessageProvider());
    ModalScope modal(*this);
    return provider.DoMessageBox(messageID, buttons, alert, defaultButton);
}

int WinVemoraApp::DoMessageBox(const char* text, int buttons, int alert, int defaultButton)
{
    HWND owner = GetMainWindowHandle();
    WinMessageBoxProvider provider(owner, GetMessageProvider());
    ModalScope modal(*this);
    return provider.DoMessageBox(text, buttons, alert, defaultButton);
}

// Calls nest, and only the outermost saves the cursor. After two begins, the first end goes from 2
// to 1 and keeps the wait cursor; the second reaches 0 and restores the saved one.
void WinVemoraApp::BeginWaitingUI()
{
    if (waitNesting == 0)
        savedCursor = SetCursor(waitCursor);
    ++waitNesting;
}

void WinVemoraApp::EndWaitingUI()
{
    // An end without a begin is ignored, so the count cannot go negative and upset the next pair.
    if (waitNesting <= 0)
        return;
    if (--waitNesting == 0) {
        SetCursor(savedCursor);
        savedCursor = nullptr;
    }
}

void WinVemoraApp::EnableMainWindows(bool enable)
{
    // EnableWindow sends WM_ENABLE before it returns, so a handler that calls back in here is
    // turned away instead of recursing.
    if (enablingInProgress)
        return;
    enablingInProgress = true;
    for (HWND window : {GetMainWindowHandle(), GetCoverBrowserHandle()}) {
        if (window && bool(IsWindowEnabled(window)) != enable)
            EnableWindow(window, enable);
    }
    enablingInProgress = false;
    // A disabled main window counts as a modal state by itself, so enabling it may be what a
    // pending close was waiting for.
    if (enable)
        ModalStateEnded();
}

void WinVemoraApp::ActivateEnabledPopup()
{
    HWND popup = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindEnabledPopup, reinterpret_cast<LPARAM>(&popup));
    if (popup)
        SetActiveWindow(popup);
}

// The disabled main window is tested as well, which covers dialogs that were opened without a
// ModalScope.
bool WinVemoraApp::IsModalStateRunning() const
{
    HWND main = GetMainWindowHandle();
    return modalDepth > 0 || (main && !IsWindowEnabled(main));
}

void WinVemoraApp::Quit()
{
    // The pending mark is set before the modal states are asked to end, so the last one to finish
    // finds it.
    if (IsModalStateRunning()) {
        // Deleting the main window's manager now would pull it from under the
        // dialog or menu that runs inside one of its calls.
        quitPending = true;
        EndModalStates();
        return;
    }
    // Cleared first, so a modal state that ends during the teardown does not post another close.
    quitPending = false;
    DestroyWindows();
    PostQuitMessage(0);
}

// Closes an open menu and cancels the enabled dialogs of this thread. A nested loop is not ended
// here; it runs until its own flag is set, and the close waits for it.
void WinVemoraApp::EndModalStates()
{
    EndMenu();
    ModalSearch search = {GetMainWindowHandle(), GetCoverBrowserHandle()};
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, reinterpret_cast<LPARAM>(&search));
}

// The close is posted because callers such as the ModalScope destructor are still inside the
// function that ran the dialog. It arrives through the message loop once that function can return.
void WinVemoraApp::ModalStateEnded()
{
    HWND main = GetMainWindowHandle();
    if (quitPending && main && !IsModalStateRunning())
        PostMessageA(main, WM_CLOSE, 0, 0);
}

// Close runs while mainWindow still points to the window, so code reached during its teardown can
// still find it. Repeated calls find empty pointers and do nothing.
void WinVemoraApp::DestroyWindows()
{
    if (mainWindow) {
        mainWindow->Close();
        mainWindow.reset();
    }
    coverBrowser.reset();
}

void WinVemoraApp::RefreshMonitors()
{
    monitorInfo.Refresh();
}

// The window object can outlive its window, so the handle is checked with IsWindow before it is
// given out.
HWND WinVemoraApp::GetMainWindowHandle() const
{
    HWND window = mainWindow ? mainWindow->GetHWnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

HWND WinVemoraApp::GetCoverBrowserHandle() const
{
    HWND window = coverBrowser ? coverBrowser->GetHWnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

HINSTANCE WinVemoraApp::GetProgramModule() const
{
    HINSTANCE instance = GetInstance();
    return instance ? instance : GetModuleHandleA(nullptr);
}

HINSTANCE WinVemoraApp::GetLangResourceModule() const
{
    HINSTANCE pack = langPack.GetInstanceHandle();
    return pack ? pack : GetProgramModule();
}

// Gives the pack's handle alone, without the fallback to the program's module that
// GetLangResourceModule has.
void* WinVemoraApp::GetLanguageModule()
{
    return langPack.GetInstanceHandle();
}

void WinVemoraApp::ReportFrameworkException(Exception* e)
{
    GetExceptionMessageGenerator().ShowExceptionMessage(this, e, kButtonsOK, kAlertWarning, kDefaultFirst);
}

void WinVemoraApp::LoadLangFile(const Path& path)
{
    // The pack loads by the path it was named with, made absolute against the
    // current folder, never through the system's search path.
    std::string code;
    ActivateLangPack(langPack, path, code);
    SetLanguageCode(code);
}

// A fresh reader, separate from langPack, so reading another pack leaves the active one loaded.
std::unique_ptr<LangPack> WinVemoraApp::CreateLangPackReader()
{
    return std::unique_ptr<LangPack>(new WinLangFile());
}

bool WinVemoraApp::CreateMainWindow()
{
    mainWindow.reset();
    AppSettings& settings = GetAppSettings();
    std::unique_ptr<WinMainWindow> window(new WinMainWindow(*this));
    DWORD exStyle = settings.IsMainWindowAlwaysOnTop() ? WS_EX_TOPMOST : 0;
    // The main window must be reachable while it is being created: its manager
    // asks for the application's windows during WM_CREATE.
    mainWindow = std::move(window);
    // Created at the saved position with zero size and without WS_VISIBLE; ShowMainWindow makes it
    // appear later.
    if (!mainWindow->CreateEx(exStyle, MainWindowClassName, kMainWindowTitle, kMainWindowStyle,
                              settings.GetLastMainWindowX(), settings.GetLastMainWindowY(), 0, 0, nullptr,
                              nullptr)) {
        mainWindow.reset();
        return false;
    }
    // The saved position may lie outside the monitors present now, so it is corrected before the
    // window is shown.
    mainWindow->KeepFaceOnScreen();
    return true;
}

void WinVemoraApp::ShowMainWindow()
{
    HWND main = GetMainWindowHandle();
    if (main)
        ShowWindow(main, SW_SHOW);
}

bool WinVemoraApp::CreateCoverBrowser(const Path& coversFolder)
{
    // Stored before Create, so the browser can be found through the application while its dialog
    // is being set up. A failure leaves the pointer empty.
    coverBrowser = WinDialogFactory::CreateCoverBrowser(*this, coversFolder);
    if (coverBrowser && coverBrowser->Create(nullptr, GetLangResourceModule()))
        return true;
    coverBrowser.reset();
    return false;
}

// Installing or showing a message box can process messages and lead back in here. Such a call only
// queues its file and returns, and the outer call's loop picks it up: if B and C arrive during A,
// they follow in that order.
void WinVemoraApp::InstallCover(const std::string& source)
{
    pendingCovers.push_back(source);
    if (installingCover)
        return;
    installingCover = true;
    while (!pendingCovers.empty()) {
        std::string next = pendingCovers.front();
        pendingCovers.pop_front();
        CoverBrowser* browser = dynamic_cast<CoverBrowser*>(coverBrowser.get());
        // Looked up again for each file, because the browser may have gone while the previous one
        // was handled.
        if (!browser || !GetCoverBrowserHandle()) {
            DoMessageBox(IDS_COVER_BROWSER_FAILED, kButtonsOK, kAlertError, kDefaultFirst);
            continue;
        }
        try {
            if (browser->InstallCover(next)) {
                // Above the face, which may cover it, so the new row is seen.
                HWND shown = GetCoverBrowserHandle();
                SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                SetForegroundWindow(shown);
            }
        } catch (Exception* e) {
            // Caught per file, so one failure does not stop those queued behind it. The cast
            // selects the core's report hook, not the framework's hook of the same name.
            static_cast<MainUIHost&>(*this).ReportException(ExceptionHolder<>(e));
        }
    }
    installingCover = false;
}

void WinVemoraApp::BringMainWindowToFront()
{
    // Shown first, because a hidden window has to be visible before bringing it forward is of use.
    ShowMainWindow();
    HWND main = GetMainWindowHandle();
    if (main)
        SetForegroundWindow(main);
}
