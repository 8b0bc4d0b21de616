#pragma once
// The main window as a picture in memory: the skin draws into a layered
// surface, and the window's place, the mouse, activity, capture, timers and
// the menus and dialogs it was asked for are plain state that the caller sets
// and reads. For the headless harness and the tests; it shows nothing and
// waits for nothing (a wait only adds to a clock).
#include <map>
#include <string>
#include <vector>

#include "ui/UIController.h"

class SoftwareUIController : public UIController {
public:
    // The window's top-left corner starts at position.
    explicit SoftwareUIController(const SurfacePoint& position = SurfacePoint{0, 0});
    // Every appearance made must have been given back before.
    ~SoftwareUIController() override;

    // A SurfaceSkinAppearance of the layered kind; it sizes the window.
    ColorCodedSkinAppearance* CreateSkinAppearance(const SkinAppearanceOptions& options) override;
    void DisposeSkinAppearance(ColorCodedSkinAppearance* appearance) override;
    int GetScreenDpi() override { return screenDpi; }
    void GetMousePosition(SurfacePoint& position) override { position = mouse; }
    void GetMouseScreenPosition(SurfacePoint& position) override;
    void GetWindowBounds(SurfaceRect& bounds) override { bounds = windowBounds; }
    void MoveWindowTo(const SurfacePoint& position) override;
    void BeginMouseCapture() override { ++captureDepth; }
    void EndMouseCapture() override;
    void CloseUI() override;
    bool IsUIActive() override { return active; }
    void ShowUI() override { visible = true; }
    void HideUI() override { visible = false; }
    void MinimizeUI() override;
    bool IsUIMinimized() override { return minimized; }
    void RestoreUI() override { minimized = false; }
    // Record the request: "menu 7000", "dialog 5003". No item is chosen.
    void ShowContextMenu(MenuInfo& menu) override;
    void ShowDialog(DialogInfo& dialog) override;
    void RedrawUI() override {}
    void Wait(int milliseconds) override;
    void SetToolTipText(const std::string& text) override { toolTipText = text; }
    void SetAlwaysOnTop(bool onTop) override { alwaysOnTop = onTop; }
    void StartTimer(int index, int milliseconds) override;
    void StopTimer(int index) override;

    // Window coordinates of the mouse for the next event.
    void SetMousePosition(const SurfacePoint& position) { mouse = position; }
    void SetActive(bool isActive) { active = isActive; }
    // 96 at first.
    void SetScreenDpi(int dpi) { screenDpi = dpi; }

    bool IsVisible() const { return visible; }
    bool IsClosed() const { return closed; }
    bool IsAlwaysOnTop() const { return alwaysOnTop; }
    const std::string& GetToolTipText() const { return toolTipText; }
    int GetCaptureDepth() const { return captureDepth; }
    // How often the timer is started and not yet stopped.
    int GetTimerDepth(int index) const;
    int CountLiveAppearances() const { return liveAppearances; }
    long GetWaitedMilliseconds() const { return waited; }
    // What the window was asked to do that leaves no other trace, in order.
    const std::vector<std::string>& GetRequests() const { return requests; }
    void ClearRequests() { requests.clear(); }

    // Called by the appearance when its surface takes a new size.
    void ResizeWindow(int width, int height);

    SoftwareUIController(const SoftwareUIController&) = delete;
    SoftwareUIController& operator=(const SoftwareUIController&) = delete;

private:
    SurfaceRect windowBounds;
    SurfacePoint mouse;
    int screenDpi;
    bool active;
    bool visible;
    bool minimized;
    bool closed;
    bool alwaysOnTop;
    std::string toolTipText;
    int captureDepth;
    std::map<int, int> timerDepth;
    int liveAppearances;
    long waited;
    std::vector<std::string> requests;
};
