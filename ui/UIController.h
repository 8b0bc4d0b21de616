#pragma once
// The main window as the platform-independent UI logic sees it: showing, moving,
// capturing, timing and redrawing the window, and opening its context menu and
// dialogs. The Windows skin window implements it; the logic never sees a handle.
// Mouse capture and each timer index are counted: every begin needs one end.
#include <memory>
#include <string>

#include "bitmap/SurfaceGeometry.h"
#include "ui/SkinAppearanceOptions.h"

class ColorCodedSkinAppearance;
class MenuInfo;
class DialogInfo;

class UIController {
public:
    virtual ~UIController() {}

    // The appearance stays owned by the controller's side and goes back through
    // DisposeSkinAppearance (null is allowed there).
    virtual ColorCodedSkinAppearance* CreateSkinAppearance(const SkinAppearanceOptions& options) = 0;
    virtual void DisposeSkinAppearance(ColorCodedSkinAppearance* appearance) = 0;
    // The DPI of the screen the window is on (96 shows a cover pixel as one
    // screen pixel); it picks the zoom when the setting is automatic.
    virtual int GetScreenDpi() = 0;
    // Window (client) coordinates of the mouse for the event being handled.
    virtual void GetMousePosition(SurfacePoint& position) = 0;
    virtual void GetMouseScreenPosition(SurfacePoint& position) = 0;
    // Screen rectangle of the window, right and bottom one past its last pixel as
    // the platform reports them; the normal position while minimized or maximized.
    virtual void GetWindowBounds(SurfaceRect& bounds) = 0;
    // Left and top in screen coordinates; keeping the window on a monitor is the
    // controller's job.
    virtual void MoveWindowTo(const SurfacePoint& position) = 0;
    virtual void BeginMouseCapture() = 0;
    virtual void EndMouseCapture() = 0;
    virtual void CloseUI() = 0;
    virtual bool IsUIActive() = 0;
    virtual void ShowUI() = 0;
    virtual void HideUI() = 0;
    virtual void MinimizeUI() = 0;
    virtual bool IsUIMinimized() = 0;
    virtual void RestoreUI() = 0;
    // Both run modally inside the call and may throw UIControllerExceptions.
    virtual void ShowContextMenu(MenuInfo& menu) = 0;
    virtual void ShowDialog(DialogInfo& dialog) = 0;
    // Brings pending drawing of the skin to the screen now.
    virtual void RedrawUI() = 0;
    virtual void Wait(int milliseconds) = 0;
    // Text in the user-interface code page; empty removes the tooltip.
    virtual void SetToolTipText(const std::string& text) = 0;
    virtual void SetAlwaysOnTop(bool onTop) = 0;
    // Index 0 is the only timer the tasks use.
    virtual void StartTimer(int index, int milliseconds) = 0;
    virtual void StopTimer(int index) = 0;
};

// Gives an appearance back to the controller that made it.
struct SkinAppearanceDisposer {
    UIController* controller = nullptr;
    void operator()(ColorCodedSkinAppearance* appearance) const
    {
        if (controller)
            controller->DisposeSkinAppearance(appearance);
    }
};

// An appearance from CreateSkinAppearance, held until it goes back to its controller.
using SkinAppearanceHolder = std::unique_ptr<ColorCodedSkinAppearance, SkinAppearanceDisposer>;

inline SkinAppearanceHolder CreateHeldSkinAppearance(UIController& controller, const SkinAppearanceOptions& options)
{
    return SkinAppearanceHolder(controller.CreateSkinAppearance(options), SkinAppearanceDisposer{&controller});
}
