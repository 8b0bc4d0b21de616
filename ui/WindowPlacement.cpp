/*
 * Computes window positions in 64 bits: the int rectangles are widened first, the sums are taken
 * there, and Point narrows the result by clamping. KeepReachable is content with some overlap with
 * a work area, KeepInside wants the whole window in, and CenterOn looks at no work area at all.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {
namespace {

struct Rect64 {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

Rect64 Widen(const SurfaceRect& r)
{
    return Rect64{r.left, r.top, r.right, r.bottom};
}

Rect64 Shrink(const SurfaceRect& r, int64_t by)
{
    return Rect64{int64_t(r.left) + by, int64_t(r.top) + by, int64_t(r.right) - by, int64_t(r.bottom) - by};
}

bool Meet(const Rect64& a, const Rect64& b)
{
    // The comparison is strict, so rectangles that only share an edge do not meet. An area
    // narrower than twice the margin turns inside out when shrunk, 0 to 50 becoming 32 to 18, and
    // then meets nothing.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

SurfacePoint Point(int64_t x, int64_t y)
{
    return SurfacePoint{WindowPosition::Clamp(x), WindowPosition::Clamp(y)};
}

// One axis of KeepReachable: past the far edge, back to its last pixel; wholly
// before the near edge, forward until the window's far edge touches it.
int64_t PullBack(int64_t position, int64_t size, int64_t nearEdge, int64_t farEdge)
{
    // For a work area ending at 1920 the shrunk far edge is 1888, so a window asked to 2000 goes
    // to 1887.
    if (position >= farEdge)
        return farEdge - 1;
    if (position + size < nearEdge)
        return nearEdge - size;
    return position;
}

}  // namespace

bool Intersects(const SurfaceRect& a, const SurfaceRect& b)
{
    return Meet(Widen(a), Widen(b));
}

SurfacePoint KeepReachable(const SurfacePoint& requested, int width, int height,
                           const std::vector<SurfaceRect>& workAreas, const SurfaceRect* nearestWorkArea)
{
    Rect64 moved{requested.x, requested.y, int64_t(requested.x) + width, int64_t(requested.y) + height};
    for (const SurfaceRect& area : workAreas)
        if (Meet(Shrink(area, ReachableMargin), moved))
            return requested;
    if (!nearestWorkArea)
        return requested;
    Rect64 area = Shrink(*nearestWorkArea, ReachableMargin);
    // The axes are handled separately, so a window lost to one side keeps its vertical position if
    // that is in range.
    return Point(PullBack(moved.left, width, area.left, area.right), PullBack(moved.top, height, area.top, area.bottom));
}

SurfacePoint KeepInside(const SurfaceRect& window, const SurfaceRect& workArea)
{
    Rect64 w = Widen(window);
    Rect64 area = Widen(workArea);
    int64_t dx = 0;
    int64_t dy = 0;
    if (w.bottom > area.bottom)
        dy = area.bottom - w.bottom;
    if (w.right > area.right)
        dx = area.right - w.right;
    // The top is tested with the bottom's shift applied, and its own shift replaces that one: a
    // window from 200 to 1400 in an area from 0 to 1000 first gets -400, which would put its top
    // at -200, so dy becomes -200 and the top ends at 0.
    if (w.top + dy < area.top)
        dy = area.top - w.top;
    if (w.left + dx < area.left)
        dx = area.left - w.left;
    return Point(w.left + dx, w.top + dy);
}

SurfacePoint CenterOn(const SurfaceRect& reference, int width, int height)
{
    Rect64 r = Widen(reference);
    // A reference from 100 to 500 and a width of 300 give 100 + 200 - 150 = 150.
    return Point(r.left + (r.right - r.left) / 2 - width / 2, r.top + (r.bottom - r.top) / 2 - height / 2);
}

}  // namespace WindowPlacement
