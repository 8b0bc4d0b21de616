#include "win/WinWindowBounds.h"

void GetNormalWindowBounds(HWND window, SurfaceRect& bounds)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    if (IsIconic(window) || IsZoomed(window)) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        RECT work = {0, 0, 0, 0};
        // The normal position is in work-area coordinates.
        if (GetWindowPlacement(window, &placement)) {
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            rect = placement.rcNormalPosition;
            OffsetRect(&rect, work.left, work.top);
        }
    }
    bounds = SurfaceRect{int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)};
}
