#pragma once
// Where a top-level window may go on the monitors' work areas: the main window is
// kept reachable after a drag, a dialog is pulled inside its monitor, a dialog is
// centred on its parent. Positions come from settings files and covers, so every
// sum is taken in 64 bits and the result clamped to int: a window at x 2147483600
// stays a window far to the right instead of wrapping to the far left.
// Rectangles are screen rectangles whose right and bottom are one past the last
// pixel, as the platform reports them. Knows no window system.
#include <cstdint>
#include <vector>

#include "bitmap/SurfaceGeometry.h"
#include "ui/WindowPosition.h"

namespace WindowPlacement {

// How far inside a work area some part of a dragged window must stay.
const int ReachableMargin = 32;

// True when the two rectangles share at least one pixel.
bool Intersects(const SurfaceRect& a, const SurfaceRect& b);

// Left-top for a window of that size asked to move to requested: unchanged while the
// window meets some work area shrunk by the margin; otherwise pulled back until a
// strip of it lies inside the shrunk work area of the nearest monitor (null: none
// known, the request stands).
SurfacePoint KeepReachable(const SurfacePoint& requested, int width, int height,
                           const std::vector<SurfaceRect>& workAreas, const SurfaceRect* nearestWorkArea);

// Left-top that moves window inside the work area: bottom and right edges first,
// then top and left, so a window larger than the work area ends at its left-top.
SurfacePoint KeepInside(const SurfaceRect& window, const SurfaceRect& workArea);

// Left-top of a window of that size centred on reference (integer halves).
SurfacePoint CenterOn(const SurfaceRect& reference, int width, int height);

}  // namespace WindowPlacement
