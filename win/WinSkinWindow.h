#pragma once
// A frameless pop-up window as the platform half of a skinned face: toward the UI
// logic it is the UIController (show, move, capture, time, redraw, menus and
// dialogs), toward Windows it turns mouse, key, timer and activation messages
// into the UI manager's events, relays mouse messages to its tooltip and offers
// every message to the skin appearance first. It holds no calculator logic; what
// manager it runs and which dialogs exist is the derived window's business.
#include <windows.h>

#include <memory>

#include "keymap/KeyEventParameter.h"
#include "ui/UIController.h"
#include "win/CTovWnd.h"
#include "win/WinMessageFilter.h"
#include "win/WinWindowBounds.h"

class CTovDlg;
class UIManager;
class WinCCSAppearance;
class WinVemoraApp;

class WinSkinWindow : public CTovWnd, public UIController, public WinMessageFilter {
public:
    // The platform timer behind timer index 0.
    static const UINT_PTR TimerID = 100;
    // Posted after activation, so the face is redrawn once it has settled.
    static const UINT ActivatedMessage = WM_USER + 100;
    // Posted by the preferences dialog once its settings were accepted.
    static const UINT ReloadCoverMessage = WM_USER + 101;
    static const int ToolTipID = 1;

    // The application is borrowed and outlives the window.
    explicit WinSkinWindow(WinVemoraApp& app);
    // Tears down and destroys the window if Close did not.
    ~WinSkinWindow() override;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Every road out ends here: the filter goes, capture and timer are released,
    // the manager saves and goes, the tooltip goes. Once only; the window itself
    // stays until Destroy.
    void TearDown();
    // TearDown, then the window is destroyed.
    void Close();

    ColorCodedSkinAppearance* CreateSkinAppearance(const SkinAppearanceOptions& options) override;
    void DisposeSkinAppearance(ColorCodedSkinAppearance* appearance) override;
    // The DPI the last WM_DPICHANGED brought, else the system's for the window.
    int GetScreenDpi() override;
    void GetMousePosition(SurfacePoint& position) override;
    void GetMouseScreenPosition(SurfacePoint& position) override;
    void GetWindowBounds(SurfaceRect& bounds) override;
    void MoveWindowTo(const SurfacePoint& position) override;
    void BeginMouseCapture() override;
    void EndMouseCapture() override;
    void CloseUI() override;
    bool IsUIActive() override;
    void ShowUI() override;
    void HideUI() override;
    void MinimizeUI() override;
    bool IsUIMinimized() override;
    void RestoreUI() override;
    void ShowContextMenu(MenuInfo& menu) override;
    void ShowDialog(DialogInfo& dialog) override;
    void RedrawUI() override;
    void Wait(int milliseconds) override;
    void SetToolTipText(const std::string& text) override;
    void SetAlwaysOnTop(bool onTop) override;
    void StartTimer(int index, int milliseconds) override;
    void StopTimer(int index) override;

    bool FilterMessage(const MSG& message) override;

    // Enables, grays, checks and radio-checks every item of the menu (and its
    // submenus) by the menu info's states.
    static void UpdateMenuItemStates(HMENU menu, MenuInfo& info);
    // Whether a virtual key produces no key events (mouse buttons and modifiers).
    static bool IsExcludedKey(WPARAM key);
    // The key with the modifiers held now.
    static KeyEventParameter MakeKeyEvent(WPARAM key);

    UIManager* GetUIManager() const { return uiManager.get(); }
    HWND GetToolTip() const { return toolTip; }
    const char* GetToolTipText() const { return toolTipText; }
    int GetCaptureCount() const { return captureCount; }
    int GetTimerStartCount() const { return timerStartCount; }
    // The visible face in screen coordinates; false when nothing of it shows.
    bool GetVisibleFace(RECT& face) const;

protected:
    // Items the window adds to its context menu after the pack's menu is loaded.
    virtual void ExtendContextMenu(HMENU popup);
    // What the system said in WM_DPICHANGED; GetScreenDpi answers it from now on.
    void SetReportedDpi(int dpi) { reportedDpi = dpi; }

    // Creates and Create()s the manager; failures pass on and leave nothing.
    virtual std::unique_ptr<UIManager> CreateUIManager() = 0;
    // Takes the manager for its farewell, then deletes it.
    virtual void DisposeUIManager(std::unique_ptr<UIManager> manager) = 0;
    // The dialog object for the info, or null for none.
    virtual std::unique_ptr<CTovDlg> CreateDialogObject(DialogInfo& dialog);

    WinVemoraApp& GetApp() const { return app; }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool appearanceHandled,
                          LRESULT appearanceResult);
    LRESULT OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The tooltip owned by the window, active; none when it cannot be made.
    void CreateToolTip(HWND window);
    void RelayToToolTip(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    WinCCSAppearance* GetAppearance() const;
    void DisposeManager();

    WinVemoraApp& app;
    SurfacePoint mousePosition;
    bool mousePositionValid;
    std::unique_ptr<UIManager> uiManager;
    HWND toolTip;
    char toolTipText[256];
    int captureCount;
    int timerStartCount;
    int timerPeriod;
    int reportedDpi = 0;
    WinNormalBounds normalBounds;
};
