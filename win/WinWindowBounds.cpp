/*
 * Remembers the last rectangle a window had while it was neither minimized nor maximized, and
 * answers with it when the window is in one of those states. Track stores the rectangle as
 * messages arrive; Get reads the live one for a normal window and otherwise the stored one, or the
 * window's placement if nothing was stored.
 */
#include "win/WinWindowBounds.h"

namespace {

bool IsNormal(HWND window)
{
    return !IsIconic(window) && !IsZoomed(window);
}

}  // namespace

WinNormalBounds::WinNormalBounds() : normal{0, 0, 0, 0}, known(false) {}

void WinNormalBounds::Track(HWND window, UINT message)
{
    if (message != WM_WINDOWPOSCHANGED && message != WM_MOVE && message != WM_SIZE)
        return;
    if (IsNormal(window) && GetWindowRect(window, &normal))
        known = true;
}

void WinNormalBounds::Get(HWND window, SurfaceRect& bounds) const
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    if (!IsNormal(window)) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        // Windows gives the placement in work-area coordinates, Wine in screen
        // coordinates: it is read only for a window never seen normal.
        if (known) {
            rect = normal;
        } else if (GetWindowPlacement(window, &placement)) {
            RECT work = {0, 0, 0, 0};
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            rect = placement.rcNormalPosition;
            // With a work area starting at top 40, a placement top of 100 becomes 140 on screen.
            OffsetRect(&rect, work.left, work.top);
        }
    }
    bounds = SurfaceRect{int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)};
}
