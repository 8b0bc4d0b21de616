/*
 * Answers monitor queries on behalf of a single primary screen.
 */
#include "ui/MonitorFallback.h"

namespace MonitorFallback {

const char* const DeviceName = "DISPLAY";

bool IsOnScreen(const SurfaceRect& rect, int screenWidth, int screenHeight)
{
    return rect.right > 0 && rect.bottom > 0 && rect.left < screenWidth && rect.top < screenHeight;
}

bool ClaimsRect(const SurfaceRect& rect, unsigned flags, int screenWidth, int screenHeight)
{
    // Either flag demands a monitor, so even a rectangle wholly off the screen gets the primary.
    if (flags & (DefaultToPrimary | DefaultToNearest))
        return true;
    return IsOnScreen(rect, screenWidth, screenHeight);
}

bool Describe(uint32_t sizeField, int screenWidth, int screenHeight, const SurfaceRect& workArea, Info& info)
{
    if (sizeField < InfoSize)
        return false;
    info.monitor = SurfaceRect{0, 0, screenWidth, screenHeight};
    info.workArea = workArea;
    info.primary = true;
    // A size field from 40 to 71 gets the plain answer; from 72 on there is room for the device
    // name.
    info.hasDeviceName = sizeField >= ExtendedInfoSize;
    return true;
}

}  // namespace MonitorFallback
