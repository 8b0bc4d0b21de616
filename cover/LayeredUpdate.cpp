/*
 * Keeps the union of drawn rectangles and decides how much of it the next update sends. Add and
 * AddWhole gather, Plan decides without changing anything, and Sent starts the next round.
 */
#include "cover/LayeredUpdate.h"

namespace {

// Both ends are included, so left equal to right is still one pixel wide.
bool IsEmpty(const SurfaceRect& rect)
{
    return rect.left > rect.right || rect.top > rect.bottom;
}

}  // namespace

LayeredUpdate::LayeredUpdate() : whole(true), area{0, 0, -1, -1}, shownWidth(0), shownHeight(0), shownOpacity(0) {}

void LayeredUpdate::Add(const SurfaceRect& windowRect)
{
    if (IsEmpty(windowRect))
        return;
    // The empty area 0..-1 must be replaced, not widened: merging 50..60 into it would give 0..60.
    if (IsEmpty(area)) {
        area = windowRect;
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
    if (whole || width != shownWidth || height != shownHeight || opacity != shownOpacity)
        return Whole;
    if (IsEmpty(area))
        return Nothing;
    part.left = area.left < 0 ? 0 : area.left;
    part.top = area.top < 0 ? 0 : area.top;
    part.right = area.right >= width ? width - 1 : area.right;
    part.bottom = area.bottom >= height ? height - 1 : area.bottom;
    // An area wholly outside ends up empty here: 120..130 in a width of 100 is cut to 120..99.
    if (IsEmpty(part))
        return Nothing;
    // A part as large as the window is no cheaper sent as a part.
    if (part.left == 0 && part.top == 0 && part.right == width - 1 && part.bottom == height - 1)
        return Whole;
    return Part;
}

void LayeredUpdate::Sent(int width, int height, int opacity, bool shown)
{
    // Cleared even after a failure, since whole then covers everything.
    area = SurfaceRect{0, 0, -1, -1};
    // Until an update reaches the screen, what it shows is unknown.
    whole = !shown;
    shownWidth = width;
    shownHeight = height;
    shownOpacity = opacity;
}
