/*
 * Keeps the window's state as plain numbers, flags and strings, so that calls from the skin and
 * the UI logic can be checked afterwards. An appearance made here holds a reference back and
 * passes its surface size to ResizeWindow, which is how the window rectangle gets its extent.
 * Captures, timers and live appearances are counted, while close, minimize, menu and dialog calls
 * are appended to a list of requests.
 */
#include "ui/SoftwareUIController.h"

#include "cover/SurfaceSkinAppearance.h"
#include "ui/DialogInfo.h"
#include "ui/MenuInfo.h"
#include "ui/WindowPosition.h"

namespace {

// A layered surface that gives the window its size as a layered window would.
class SoftwareAppearance : public SurfaceSkinAppearance {
public:
    SoftwareAppearance(SoftwareUIController& window, const SkinAppearanceOptions& options)
        : SurfaceSkinAppearance(Layered, options.ignoreTransparentRegion, options.edgeSmoothing, options.opacity,
                                options.zoom),
          window(window)
    {
    }

protected:
    bool ResizeWindow(int width, int height) override
    {
        window.ResizeWindow(width, height);
        return true;
    }

private:
    SoftwareUIController& window;
};

}  // namespace

// Right and bottom start equal to left and top: the window is empty until an appearance reports
// its size.
SoftwareUIController::SoftwareUIController(const SurfacePoint& position)
    : windowBounds{position.x, position.y, position.x, position.y},
      mouse{0, 0},
      screenDpi(96),
      active(true),
      visible(false),
      minimized(false),
      closed(false),
      alwaysOnTop(false),
      captureDepth(0),
      liveAppearances(0),
      waited(0)
{
}

SoftwareUIController::~SoftwareUIController() = default;

ColorCodedSkinAppearance* SoftwareUIController::CreateSkinAppearance(const SkinAppearanceOptions& options)
{
    SoftwareAppearance* appearance = new SoftwareAppearance(*this, options);
    // Counted only after construction, so a constructor that throws leaves the count right.
    ++liveAppearances;
    return appearance;
}

void SoftwareUIController::DisposeSkinAppearance(ColorCodedSkinAppearance* appearance)
{
    if (!appearance)
        return;
    --liveAppearances;
    delete appearance;
}

void SoftwareUIController::GetMouseScreenPosition(SurfacePoint& position)
{
    position = SurfacePoint{WindowPosition::Offset(windowBounds.left, mouse.x),
                            WindowPosition::Offset(windowBounds.top, mouse.y)};
}

void SoftwareUIController::MoveWindowTo(const SurfacePoint& position)
{
    // Right and bottom come first because they need the old left and top to keep the size: a
    // window from 10 to 110 moved to 50 ends at 150.
    windowBounds.right = WindowPosition::Offset(position.x, windowBounds.right, windowBounds.left);
    windowBounds.bottom = WindowPosition::Offset(position.y, windowBounds.bottom, windowBounds.top);
    windowBounds.left = position.x;
    windowBounds.top = position.y;
}

void SoftwareUIController::ResizeWindow(int width, int height)
{
    windowBounds.right = WindowPosition::Offset(windowBounds.left, width);
    windowBounds.bottom = WindowPosition::Offset(windowBounds.top, height);
}

void SoftwareUIController::EndMouseCapture()
{
    // A surplus end is ignored: one begin and two ends leave 0.
    if (captureDepth > 0)
        --captureDepth;
}

void SoftwareUIController::CloseUI()
{
    closed = true;
    requests.push_back("close");
}

void SoftwareUIController::MinimizeUI()
{
    minimized = true;
    requests.push_back("minimize");
}

void SoftwareUIController::ShowContextMenu(MenuInfo& menu)
{
    requests.push_back("menu " + std::to_string(menu.GetMenuID()));
}

void SoftwareUIController::ShowDialog(DialogInfo& dialog)
{
    requests.push_back("dialog " + std::to_string(dialog.GetDialogID()));
}

void SoftwareUIController::Wait(int milliseconds)
{
    if (milliseconds > 0)
        waited += milliseconds;
}

void SoftwareUIController::StartTimer(int index, int)
{
    // A first start creates the entry at 0 and raises it to 1; the interval is not used.
    ++timerDepth[index];
}

void SoftwareUIController::StopTimer(int index)
{
    auto found = timerDepth.find(index);
    if (found != timerDepth.end() && found->second > 0)
        --found->second;
}

int SoftwareUIController::GetTimerDepth(int index) const
{
    // A lookup with [] would add an entry, which this const method cannot do.
    auto found = timerDepth.find(index);
    return found == timerDepth.end() ? 0 : found->second;
}
