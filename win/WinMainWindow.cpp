/*
 * Routes the main window's messages to the application, to the MainUIManager or to the skin window
 * below. WindowProc answers what concerns the whole program itself and passes the rest to
 * WinSkinWindow. The manager and the accessibility object are made together in CreateUIManager and
 * end together in DisposeUIManager, and handlers that need either check for its absence. Paths
 * from later starts wait in handedOver between WM_COPYDATA and the posted message that installs
 * them.
 */
#include "win/WinMainWindow.h"

#include <memory>

#include "app/CoverWatch.h"
#include "ui/DialogInfo.h"
#include "ui/MainUIManager.h"
#include "ui/VisibleFace.h"
#include "win/CTovDlg.h"
#include "win/WinAccessibleFace.h"
#include "win/WinCoverHandOver.h"
#include "win/WinDialogFactory.h"
#include "win/WinDroppedFiles.h"
#include "win/WinVemoraApp.h"
#include "win/WinZoomMenu.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// Clear of the UI tasks' timer (WinSkinWindow's TimerID).
const UINT_PTR CoverWatchTimerID = 200;
// Installs the covers handed over by later starts, once their sender has its answer.
const UINT InstallHandedOverMessage = WM_APP + 1;

// Copies the edges unchanged, so right and bottom stay excluded as in a RECT.
SurfaceRect Surface(const RECT& r)
{
    return SurfaceRect{int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

}  // namespace

WinMainWindow::WinMainWindow(WinVemoraApp& app) : WinSkinWindow(app) {}

WinMainWindow::~WinMainWindow()
{
    // Closes while this class's part still exists: from the base destructor, virtual calls would
    // no longer reach DisposeUIManager here, and accessibleFace would already be gone.
    Close();
}

MainUIManager* WinMainWindow::GetMainUIManager() const
{
    // Null also when the current manager is of another type.
    return dynamic_cast<MainUIManager*>(GetUIManager());
}

std::unique_ptr<UIManager> WinMainWindow::CreateUIManager()
{
    WinVemoraApp& app = GetApp();
    std::unique_ptr<MainUIManager> manager(new MainUIManager(app));
    manager->Attach(this, &app.GetKeyMappingManager());
    manager->Create();
    // Made last, from a finished manager. Returning the pointer moves ownership only, so the
    // manager keeps the address given here.
    accessibleFace.reset(new WinAccessibleFace(GetHWnd(), *manager, app, app));
    return manager;
}

void WinMainWindow::DisposeUIManager(std::unique_ptr<UIManager> manager)
{
    // Readers' objects answer "gone" before the manager they ask goes.
    accessibleFace.reset();
    if (!manager)
        return;
    // Destroy runs while the object is whole; the manager itself is deleted when the parameter
    // goes out of scope.
    if (MainUIManager* main = dynamic_cast<MainUIManager*>(manager.get()))
        main->Destroy();
}

std::unique_ptr<CTovDlg> WinMainWindow::CreateDialogObject(DialogInfo& dialog)
{
    return WinDialogFactory::CreateMainWindowDialog(GetApp(), dialog.GetDialogID());
}

// What a handler lets out is reported by the framework's guard around every procedure.
LRESULT WinMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WinVemoraApp& app = GetApp();
    switch (message) {
    case WM_CREATE:
        // The base must succeed first: -1 makes the window's creation fail, and then no drops are
        // accepted.
        if (WinSkinWindow::WindowProc(window, message, wParam, lParam) == -1)
            return -1;
        DragAcceptFiles(window, TRUE);
        return 0;
    case WM_DROPFILES:
        for (const std::string& path : TakeDroppedFiles(reinterpret_cast<HDROP>(wParam)))
            app.InstallCover(path);
        return 0;
    case WM_COPYDATA: {
        std::string path;
        // The sender's block is valid only during this message, so the path is copied into a
        // string of our own.
        if (!WinCoverHandOver::ReadHandOver(reinterpret_cast<const COPYDATASTRUCT*>(lParam), path))
            return FALSE;
        handedOver.push_back(path);
        // Posted, not called: the sender is blocked until this handler returns, and installing now
        // would keep it waiting.
        PostMessageA(window, InstallHandedOverMessage, 0, 0);
        return TRUE;
    }
    case InstallHandedOverMessage:
        // Drains the whole queue: if two paths arrive before the first posted message is handled,
        // that one installs both and the second finds nothing. Each path is removed before its
        // install, so a nested run or an exception cannot install it twice.
        while (!handedOver.empty()) {
            std::string path = handedOver.front();
            handedOver.pop_front();
            app.InstallCover(path);
        }
        return 0;
    case WM_ENABLE: {
        // The skin window handles its own change first; then the application is told the new
        // state.
        LRESULT result = WinSkinWindow::WindowProc(window, message, wParam, lParam);
        app.EnableMainWindows(wParam != 0);
        return result;
    }
    case WM_CLOSE:
        // Not passed on, since the default handling would destroy the window at once; Quit takes
        // over the closing.
        app.Quit();
        return 0;
    // A zero wParam means the session goes on after all, so nothing is closed.
    case WM_ENDSESSION:
        // The process may end as soon as this returns, and no destroy message
        // follows: what closing saves is saved now.
        if (wParam)
            app.Quit();
        return 0;
    case WM_DPICHANGED:
        // The low word is the horizontal DPI, for example 144 at 150 percent.
        ScreenDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        // Refreshed before the base sees the message, so its handling finds the new monitor list.
        app.RefreshMonitors();
        return WinSkinWindow::WindowProc(window, message, wParam, lParam);
    case WM_COMMAND:
        // Only the identifier in the low word counts; an unknown command goes on to the skin
        // window.
        if (DoCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_GETOBJECT: {
        LRESULT answer = 0;
        if (accessibleFace && accessibleFace->AnswerGetObject(wParam, lParam, answer))
            return answer;
        break;
    }
    case WM_CONTEXTMENU:
        // The mouse's menu opened on the button press already; this is the
        // keyboard's (Shift+F10, the menu key), which names no point.
        if (lParam == -1) {
            if (MainUIManager* manager = GetMainUIManager())
                manager->OnContextMenuKey();
            return 0;
        }
        break;
    case WM_TIMER:
        // Not a UI task's timer: the skin window would hand it to the tasks.
        if (wParam == CoverWatchTimerID) {
            if (CoverWatch* watch = app.GetCoverWatch())
                watch->Poll(GetTickCount());
            return 0;
        }
        break;
    default:
        break;
    }
    return WinSkinWindow::WindowProc(window, message, wParam, lParam);
}

void WinMainWindow::StartCoverWatch()
{
    // With no callback the ticks arrive as WM_TIMER in WindowProc. The window must exist; a second
    // call restarts the same timer instead of adding one.
    SetTimer(GetHWnd(), CoverWatchTimerID, CoverWatch::kPollMilliseconds, nullptr);
}

bool WinMainWindow::DoCommand(int commandID)
{
    MainUIManager* manager = GetMainUIManager();
    if (!manager)
        return false;
    if (commandID == IDCLOSE) {
        CloseUI();
        return true;
    }
    return manager->DoCommand(commandID);
}

void WinMainWindow::ScreenDpiChanged(int dpi, const RECT* suggested)
{
    // Recorded first, so it is kept even when there is no manager to follow it.
    SetReportedDpi(dpi);
    MainUIManager* manager = GetMainUIManager();
    if (!manager)
        return;
    SurfacePoint at = suggested ? SurfacePoint{int(suggested->left), int(suggested->top)} : SurfacePoint{0, 0};
    // The manager gets a pointer to a local, valid for this call only, or null when no position
    // was suggested.
    manager->ScreenDpiChanged(suggested ? &at : nullptr);
}

void WinMainWindow::ExtendContextMenu(HMENU popup)
{
    WinZoomMenu::Insert(popup, GetApp().GetMessageProvider());
}

void WinMainWindow::KeepFaceOnScreen()
{
    RECT face;
    RECT window;
    // Without a visible face or window rectangle there is nothing to judge, and the window stays.
    if (!GetVisibleFace(face) || !GetWindowRect(GetHWnd(), &window))
        return;
    const WinMonitorInfo& info = *GetApp().GetMonitorInfo();
    VisibleFace::Monitors monitors{{}, {}, nullptr, nullptr};
    // Both lists grow in step: the same index means the same monitor in each.
    for (int i = 0; i < info.GetMonitorCount(); ++i) {
        monitors.workAreas.push_back(Surface(info.GetMonitor(i)->rcWork));
        monitors.screens.push_back(Surface(info.GetMonitor(i)->rcMonitor));
    }
    const MONITORINFO* nearest = info.GetNearestMonitor(face);
    // These rectangles are declared outside the block below because monitors keeps only their
    // addresses until KeepOnScreen has run.
    SurfaceRect nearestArea = nearest ? Surface(nearest->rcWork) : SurfaceRect{0, 0, 0, 0};
    SurfaceRect nearestScreen = nearest ? Surface(nearest->rcMonitor) : SurfaceRect{0, 0, 0, 0};
    if (nearest) {
        monitors.nearestWorkArea = &nearestArea;
        monitors.nearestScreen = &nearestScreen;
    }
    SurfacePoint at = VisibleFace::KeepOnScreen(SurfacePoint{int(window.left), int(window.top)}, Surface(face),
                                                monitors);
    // The answer is the window's left-top, not the face's, and an unchanged one causes no move.
    // The zero size is ignored through SWP_NOSIZE.
    if (at.x != window.left || at.y != window.top)
        SetWindowPos(GetHWnd(), nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
