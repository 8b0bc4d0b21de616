#include "cover/LayeredUpdate.h"

LayeredUpdate::LayeredUpdate()
    : whole(true), changed(false), area{0, 0, -1, -1}, shownOnce(false), shownWidth(0), shownHeight(0),
      shownOpacity(0)
{
}

void LayeredUpdate::Add(const SurfaceRect& windowRect)
{
    if (windowRect.left > windowRect.right || windowRect.top > windowRect.bottom)
        return;
    if (!changed) {
        area = windowRect;
        changed = true;
        return;
    }
    if (windowRect.left < area.left)
        area.left = windowRect.left;
    if (windowRect.top < area.top)
        area.top = windowRect.top;
    if (windowRect.right > area.right)
        area.right = windowRect.right;
    if (windowRect.bottom > area.bottom)
        area.bottom = windowRect.bottom;
}

void LayeredUpdate::AddWhole()
{
    whole = true;
}

LayeredUpdate::Kind LayeredUpdate::Plan(int width, int height, int opacity, SurfaceRect& part) const
{
    if (whole || !shownOnce || width != shownWidth || height != shownHeight || opacity != shownOpacity)
        return Whole;
    if (!changed)
        return Nothing;
    part.left = area.left < 0 ? 0 : area.left;
    part.top = area.top < 0 ? 0 : area.top;
    part.right = area.right >= width ? width - 1 : area.right;
    part.bottom = area.bottom >= height ? height - 1 : area.bottom;
    if (part.left > part.right || part.top > part.bottom)
        return Nothing;
    // A part as large as the window is no cheaper sent as a part.
    if (part.left == 0 && part.top == 0 && part.right == width - 1 && part.bottom == height - 1)
        return Whole;
    return Part;
}

void LayeredUpdate::Sent(int width, int height, int opacity, bool shown)
{
    changed = false;
    area = SurfaceRect{0, 0, -1, -1};
    whole = !shown;
    shownOnce = shown;
    shownWidth = width;
    shownHeight = height;
    shownOpacity = opacity;
}
