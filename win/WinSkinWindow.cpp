/*
 * Connects the main window to the UI manager that draws and runs the skin. WindowProc offers each
 * message to the skin appearance first, then to the tooltip if it is a mouse message, and then to
 * HandleMessage, which calls the manager. Key presses take another path: FilterMessage picks them
 * up before they are dispatched. In the other direction the manager uses this class for capture,
 * timer, menus, dialogs and window placement. OnCreate builds the manager and TearDown takes
 * everything apart, so the manager is checked for null before use.
 */
#include "win/WinSkinWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/VemoraApp.h"
#include "core/ComponentExceptions.h"
#include "core/MultiByteText.h"
#include "cover/SurfaceSkinAppearance.h"
#include "bitmap/DIBSurface32.h"
#include "ui/DialogInfo.h"
#include "ui/MenuInfo.h"
#include "ui/UIManager.h"
#include "ui/VisibleFace.h"
#include "win/CTovDlg.h"
#include "win/CTovGuard.h"
#include "win/WinCCSAppearance.h"
#include "win/WinScreenDpi.h"
#include "win/WinVemoraApp.h"

namespace {

// The tool block of the oldest common controls, which every version accepts.
const UINT kToolInfoSize = 44;

// The mouse messages that reach the UI manager, and the entry each one calls.
struct MouseEntry {
    UINT message;
    // The handlers take no arguments. They get the pointer from GetMousePosition, which is why
    // HandleMessage stores it before the call.
    void (UIManager::*handler)();
};
const MouseEntry kMouseEntries[] = {
    {WM_MOUSEMOVE, &UIManager::OnMouseMove},     {WM_LBUTTONDOWN, &UIManager::OnButton1Down},
    {WM_LBUTTONUP, &UIManager::OnButton1Up},     {WM_RBUTTONDOWN, &UIManager::OnButton2Down},
    {WM_RBUTTONUP, &UIManager::OnButton2Up},
};

const MouseEntry* FindMouseEntry(UINT message)
{
    for (const MouseEntry& entry : kMouseEntries)
        if (entry.message == message)
            return &entry;
    return nullptr;
}

// The middle button has no manager entry, but a press of it still has to reach the tooltip.
bool IsRelayedToToolTip(UINT message)
{
    return FindMouseEntry(message) || message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
}

// The halves are signed. With the mouse captured the pointer can be left of the window: 0xFFFB
// must read as -5, not 65531.
SurfacePoint PointOf(LPARAM lParam)
{
    return SurfacePoint{short(LOWORD(lParam)), short(HIWORD(lParam))};
}

// Destroys a loaded menu on every way out.
class LoadedMenu {
public:
    explicit LoadedMenu(HMENU menu) : menu(menu) {}
    // This destroys the submenus as well, so a popup taken from the menu must not be used
    // afterwards.
    ~LoadedMenu() { DestroyMenu(menu); }
    HMENU Get() const { return menu; }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;

private:
    HMENU menu;
};

}  // namespace

WinSkinWindow::WinSkinWindow(WinVemoraApp& app)
    : app(app),
      mousePosition{0, 0},
      mousePositionValid(false),
      toolTip(nullptr),
      toolTipText(),
      captureCount(0),
      timerStartCount(0),
      timerPeriod(0)
{
}

WinSkinWindow::~WinSkinWindow()
{
    Close();
}

// TearDown goes first, while the window handle is still there for releasing the capture and
// stopping the timer.
void WinSkinWindow::Close()
{
    TearDown();
    Destroy();
}

// Runs from Close and from WM_DESTROY, so it may run twice; what is already released is skipped
// the second time. The capture and timer counts are zeroed before the manager goes, so an
// EndMouseCapture or StopTimer call made during its disposal finds a zero count and returns.
void WinSkinWindow::TearDown()
{
    app.UninstallMessageFilter(this);
    HWND window = GetHWnd();
    if (captureCount > 0) {
        captureCount = 0;
        // Another window may have taken the capture meanwhile, and that one must keep it.
        if (window && GetCapture() == window)
            ReleaseCapture();
    }
    if (timerStartCount > 0) {
        timerStartCount = 0;
        if (window)
            KillTimer(window, TimerID);
    }
    DisposeManager();
    if (toolTip) {
        DestroyWindow(toolTip);
        toolTip = nullptr;
    }
}

void WinSkinWindow::DisposeManager()
{
    if (!uiManager)
        return;
    // Null first: whatever the manager's farewell sends to the window finds no
    // manager to re-enter.
    DisposeUIManager(std::move(uiManager));
}

WinCCSAppearance* WinSkinWindow::GetAppearance() const
{
    // Every appearance of this window was made by CreateSkinAppearance.
    return uiManager ? static_cast<WinCCSAppearance*>(uiManager->GetSkinAppearance()) : nullptr;
}

LRESULT WinSkinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT appearanceResult = 0;
    bool appearanceHandled = false;
    WinCCSAppearance* appearance = GetAppearance();
    if (appearance)
        appearanceHandled = appearance->HandleMessage(window, message, wParam, lParam, appearanceResult);
    // The cached pointer position holds for one message only. Without this a handler could act on
    // the position of an earlier one.
    mousePositionValid = false;
    normalBounds.Track(window, message);
    // What a handler lets out is reported by the framework's guard around every procedure.
    if (IsRelayedToToolTip(message))
        RelayToToolTip(window, message, wParam, lParam);
    return HandleMessage(window, message, wParam, lParam, appearanceHandled, appearanceResult);
}

// Where a case calls DefaultWindowProc, it does so before the manager, and returns that result.
// The appearance's own result counts only for messages without a case here, such as the WM_PAINT
// that a plain window's appearance answers with 0.
LRESULT WinSkinWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     bool appearanceHandled, LRESULT appearanceResult)
{
    if (const MouseEntry* entry = FindMouseEntry(message)) {
        LRESULT result = DefaultWindowProc(window, message, wParam, lParam);
        // Stored after the default processing, which may send further messages through WindowProc
        // (WM_RBUTTONUP leads to WM_CONTEXTMENU), and each of those marks the position invalid
        // again.
        mousePosition = PointOf(lParam);
        mousePositionValid = true;
        if (uiManager)
            (uiManager.get()->*entry->handler)();
        return result;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreate(window, message, wParam, lParam);
    case WM_DESTROY: {
        LRESULT result = DefaultWindowProc(window, message, wParam, lParam);
        // The window handle is still valid during WM_DESTROY, so the capture and the timer can be
        // released properly.
        TearDown();
        return result;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        LRESULT result = DefaultWindowProc(window, message, wParam, lParam);
        // Only releases arrive here; the matching presses go through FilterMessage.
        if (uiManager && !IsExcludedKey(wParam)) {
            KeyEventParameter key = MakeKeyEvent(wParam);
            uiManager->OnKeyUp(&key);
        }
        return result;
    }
    case WM_TIMER: {
        LRESULT result = DefaultWindowProc(window, message, wParam, lParam);
        // Only the tasks' own timer ticks them, not one the system or a subclass set.
        if (uiManager && wParam == TimerID)
            uiManager->OnTimer();
        return result;
    }
    case WM_ACTIVATE: {
        LRESULT result = DefaultWindowProc(window, message, wParam, lParam);
        WORD state = LOWORD(wParam);
        // A disabled window has a modal dialog or the like in front, so the activation is passed
        // on to that. The other branch also runs on deactivation. It posts, so the manager is
        // called once the change of activation is complete.
        if ((state == WA_ACTIVE || state == WA_CLICKACTIVE) && !IsWindowEnabled(window))
            app.ActivateEnabledPopup();
        else
            PostMessageA(window, ActivatedMessage, 0, 0);
        return result;
    }
    case ActivatedMessage:
        if (uiManager)
            uiManager->OnUIActivated();
        return 0;
    // Posted by the preferences dialog after its settings were applied.
    case ReloadCoverMessage:
        if (uiManager)
            uiManager->LoadCover();
        return 0;
    default:
        break;
    }
    return appearanceHandled ? appearanceResult : DefaultWindowProc(window, message, wParam, lParam);
}

// Returning -1 makes the system give up creating the window. The tooltip is made before the
// manager, so text the manager sets while starting up can be shown. The message filter comes last,
// so no key is filtered for a window whose manager failed to start.
LRESULT WinSkinWindow::OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (DefaultWindowProc(window, message, wParam, lParam) == -1)
        return -1;
    CreateToolTip(window);
    DisposeManager();
    // Reported like any handler's failure, but the window must not come to be without its manager.
    if (!CTovGuard::Call([&] {
            // The lambda answers 1 so that a zero from Call can mean failure.
            uiManager = CreateUIManager();
            return LRESULT(1);
        }))
        return -1;
    app.InstallMessageFilter(this);
    return 0;
}

// The tooltip shows even while the window is inactive, and an ampersand in its text stays visible.
// If it can't be created, toolTip stays null and the window works without tips.
void WinSkinWindow::CreateToolTip(HWND window)
{
    toolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, app.GetProgramModule(),
                              nullptr);
    if (toolTip)
        SendMessageA(toolTip, TTM_ACTIVATE, TRUE, 0);
}

void WinSkinWindow::RelayToToolTip(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!toolTip)
        return;
    // The tooltip expects the message as it came from the queue, so the time and the screen
    // position are put back; lParam holds client coordinates only.
    DWORD position = GetMessagePos();
    MSG relayed = {window, message, wParam, lParam, DWORD(GetMessageTime()),
                   POINT{short(LOWORD(position)), short(HIWORD(position))}};
    SendMessageA(toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// Mouse buttons and lone modifier keys are no key events of their own. Modifiers reach the manager
// as bits of the key pressed with them.
bool WinSkinWindow::IsExcludedKey(WPARAM key)
{
    static const WPARAM excluded[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU};
    return std::find(std::begin(excluded), std::end(excluded), key) != std::end(excluded);
}

// The high bit of GetKeyState means the key is down. Ctrl+Shift+P gives the key code of P with the
// Shift and Ctrl bits set.
KeyEventParameter WinSkinWindow::MakeKeyEvent(WPARAM key)
{
    struct ModifierKey {
        int virtualKey;
        int bit;
    };
    static const ModifierKey modifiers[] = {{VK_SHIFT, KeyEventParameter::ModifierShift},
                                            {VK_CONTROL, KeyEventParameter::ModifierCtrl},
                                            {VK_MENU, KeyEventParameter::ModifierAlt}};
    int bits = 0;
    for (const ModifierKey& modifier : modifiers)
        if (GetKeyState(modifier.virtualKey) & 0x8000)
            bits |= modifier.bit;
    return KeyEventParameter(int32_t(key), bits);
}

// True lets the message go on to normal dispatch, so keys for other windows, such as open dialogs,
// pass untouched. For this window's own keys the manager decides.
bool WinSkinWindow::FilterMessage(const MSG& message)
{
    HWND window = GetHWnd();
    if (!window || message.hwnd != window || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        IsExcludedKey(message.wParam) || !uiManager)
        return true;
    // The filter runs before dispatch, so WindowProc has not yet dropped the position of the
    // previous message.
    mousePositionValid = false;
    // The filter list's guard reports what this lets out and consumes the key.
    KeyEventParameter key = MakeKeyEvent(message.wParam);
    return uiManager->OnKeyDown(&key);
}

ColorCodedSkinAppearance* WinSkinWindow::CreateSkinAppearance(const SkinAppearanceOptions& options)
{
    // Comes back through DisposeSkinAppearance.
    return WinCCSAppearance::Create(app.GetLayeredWindowAPI(), GetHWnd(), options).release();
}

void WinSkinWindow::DisposeSkinAppearance(ColorCodedSkinAppearance* appearance)
{
    delete appearance;
}

// A reported DPI wins; while it is 0 the system is asked.
int WinSkinWindow::GetScreenDpi()
{
    return reportedDpi > 0 ? reportedDpi : WinScreenDpi::ForWindow(GetHWnd());
}

void WinSkinWindow::ExtendContextMenu(HMENU) {}

// Inside a mouse message the position is already stored. Otherwise it is worked out once from the
// screen position of the last message read and kept until the next message.
void WinSkinWindow::GetMousePosition(SurfacePoint& position)
{
    if (!mousePositionValid) {
        DWORD screen = GetMessagePos();
        POINT point = {short(LOWORD(screen)), short(HIWORD(screen))};
        ScreenToClient(GetHWnd(), &point);
        mousePosition = SurfacePoint{int(point.x), int(point.y)};
        mousePositionValid = true;
    }
    position = mousePosition;
}

void WinSkinWindow::GetMouseScreenPosition(SurfacePoint& position)
{
    GetMousePosition(position);
    POINT point = {position.x, position.y};
    ClientToScreen(GetHWnd(), &point);
    position = SurfacePoint{int(point.x), int(point.y)};
}

void WinSkinWindow::GetWindowBounds(SurfaceRect& bounds)
{
    normalBounds.Get(GetHWnd(), bounds);
}

void WinSkinWindow::MoveWindowTo(const SurfacePoint& position)
{
    HWND window = GetHWnd();
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    // The requested position is only a wish: KeepReachable may change it so that part of the
    // window stays on a work area.
    POINT to = app.GetMonitorInfo()->KeepReachable(rect, POINT{position.x, position.y});
    SetWindowPos(window, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Calls nest. After two calls the first EndMouseCapture keeps the capture and the second releases
// it.
void WinSkinWindow::BeginMouseCapture()
{
    if (captureCount++ == 0)
        SetCapture(GetHWnd());
}

void WinSkinWindow::EndMouseCapture()
{
    if (captureCount <= 0)
        return;
    if (--captureCount == 0 && GetCapture() == GetHWnd())
        ReleaseCapture();
}

// Posted, so the caller, which may be the manager itself, returns before the closing window
// disposes of it.
void WinSkinWindow::CloseUI()
{
    PostMessageA(GetHWnd(), WM_CLOSE, 0, 0);
}

bool WinSkinWindow::IsUIActive()
{
    HWND window = GetHWnd();
    return window && GetActiveWindow() == window;
}

void WinSkinWindow::ShowUI()
{
    ShowWindow(GetHWnd(), SW_SHOW);
}

void WinSkinWindow::HideUI()
{
    ShowWindow(GetHWnd(), SW_HIDE);
}

void WinSkinWindow::MinimizeUI()
{
    ShowWindow(GetHWnd(), SW_MINIMIZE);
}

bool WinSkinWindow::IsUIMinimized()
{
    return IsIconic(GetHWnd()) != FALSE;
}

void WinSkinWindow::RestoreUI()
{
    ShowWindow(GetHWnd(), SW_RESTORE);
}

void WinSkinWindow::ShowContextMenu(MenuInfo& info)
{
    int menuID = info.GetMenuID();
    HMENU loaded = LoadMenuA(app.GetLangResourceModule(), MAKEINTRESOURCEA(menuID));
    if (!loaded)
        throw new UIControllerExceptions::FailedToShowContextMenu(menuID);
    LoadedMenu menu(loaded);
    HMENU popup = GetSubMenu(menu.Get(), 0);
    if (!popup)
        return;
    // Extended before the states are set, so that added items get their state from info as well.
    ExtendContextMenu(popup);
    UpdateMenuItemStates(popup, info);
    SurfacePoint at;
    info.GetMenuPosition(at);
    // Lasts until the menu has closed, as TrackPopupMenu returns only then.
    WinVemoraApp::ModalScope modal(app);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, GetHWnd(), nullptr);
}

// Walks the menu by position and goes down into submenus. An item that opens a submenu gets no
// state itself; only the commands inside it do.
void WinSkinWindow::UpdateMenuItemStates(HMENU menu, MenuInfo& info)
{
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &item))
            continue;
        if (item.hSubMenu) {
            UpdateMenuItemStates(item.hSubMenu, info);
            continue;
        }
        if (item.fType & MFT_SEPARATOR)
            continue;
        int flags = info.GetMenuItemState(int(item.wID));
        EnableMenuItem(menu, UINT(position), MF_BYPOSITION | ((flags & MenuInfo::ItemDisabled) ? MF_GRAYED : MF_ENABLED));
        bool checked = (flags & MenuInfo::ItemChecked) != 0;
        // The group is this one item, so the bullet doesn't clear its neighbours; they are set
        // from their own flags when the loop reaches them.
        if ((flags & MenuInfo::ItemRadio) && checked)
            CheckMenuRadioItem(menu, UINT(position), UINT(position), UINT(position), MF_BYPOSITION);
        else
            CheckMenuItem(menu, UINT(position), MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

// Makes no dialog, which ShowDialog takes as nothing to show.
std::unique_ptr<CTovDlg> WinSkinWindow::CreateDialogObject(DialogInfo&)
{
    return nullptr;
}

void WinSkinWindow::ShowDialog(DialogInfo& info)
{
    std::unique_ptr<CTovDlg> dialog = CreateDialogObject(info);
    if (!dialog)
        return;
    WinVemoraApp::ModalScope modal(app);
    // A dialog that never appeared must not read as one the user dismissed.
    if (dialog->DoModal(GetHWnd(), app.GetLangResourceModule()) == -1)
        throw new UIControllerExceptions::FailedToShowDialog(info.GetDialogID());
}

void WinSkinWindow::RedrawUI()
{
    WinCCSAppearance* appearance = GetAppearance();
    if (appearance)
        appearance->UpdateDisplay();
}

// Blocks the thread, so the window handles no messages meanwhile. Zero and negative times return
// at once.
void WinSkinWindow::Wait(int milliseconds)
{
    if (milliseconds > 0)
        Sleep(DWORD(milliseconds));
}

// The text is stored even without a tooltip window. One byte of the buffer is kept for the
// terminator.
void WinSkinWindow::SetToolTipText(const std::string& text)
{
    // A long tooltip is cut between characters, never inside one.
    size_t length = FitMultiByteText(text.c_str(), sizeof toolTipText - 1);
    std::memcpy(toolTipText, text.data(), length);
    toolTipText[length] = '\0';
    if (!toolTip)
        return;
    TTTOOLINFOA tool = {};
    tool.cbSize = kToolInfoSize;
    tool.uFlags = 0;
    tool.hwnd = GetHWnd();
    tool.uId = ToolTipID;
    // The old tool has the same window and ID and must go before the new one is added. With an
    // empty text it is only removed, so no blank tip appears.
    SendMessageA(toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (length == 0)
        return;
    // The tool covers the client area as it is now; a later change of size takes effect with the
    // next text.
    GetClientRect(GetHWnd(), &tool.rect);
    tool.lpszText = toolTipText;
    SendMessageA(toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void WinSkinWindow::SetAlwaysOnTop(bool onTop)
{
    HWND window = GetHWnd();
    SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!onTop || !toolTip || (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return;
    // Wine puts the owner right after its owned tooltip instead of among the
    // topmost windows, so it stays plain while it owns one: the tooltip is made
    // again once the window stands on top.
    DestroyWindow(toolTip);
    toolTip = nullptr;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CreateToolTip(window);
    // The temporary string is needed because SetToolTipText writes into toolTipText, which must
    // not be source and target at once.
    SetToolTipText(std::string(toolTipText));
}

// One system timer serves all starts, and the latest period applies to all of them. Two starts at
// 50 ms set the timer once and count 2; a third at 20 ms sets it again under the same ID and
// counts 3, so three stops are needed to end it.
void WinSkinWindow::StartTimer(int index, int milliseconds)
{
    if (index != 0)
        return;
    if (timerStartCount == 0 || milliseconds != timerPeriod)
        SetTimer(GetHWnd(), TimerID, UINT(milliseconds), nullptr);
    timerPeriod = milliseconds;
    ++timerStartCount;
}

void WinSkinWindow::StopTimer(int index)
{
    if (index != 0 || timerStartCount <= 0)
        return;
    if (--timerStartCount == 0)
        KillTimer(GetHWnd(), TimerID);
}

bool WinSkinWindow::GetVisibleFace(RECT& face) const
{
    WinCCSAppearance* appearance = GetAppearance();
    SurfaceRect found;
    if (!appearance || !VisibleFace::Find(*appearance, found))
        return false;
    RECT window = {0, 0, 0, 0};
    GetWindowRect(GetHWnd(), &window);
    // The face found is relative to the window and includes its last pixel, hence the 1. With the
    // window at 200, a face from 10 to 109 becomes 210 to 310, which is 100 pixels wide.
    face = RECT{window.left + found.left, window.top + found.top, window.left + found.right + 1,
                window.top + found.bottom + 1};
    return true;
}
