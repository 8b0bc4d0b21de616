#pragma once
// Which part of a skinned window the user can see, and where a window must go
// so that this part, not only a margin of transparent pixels, lies on a work
// area. A cover's window may be much larger than its face, so keeping the
// window rectangle reachable is not enough to find it again.
#include <vector>

#include "bitmap/SurfaceGeometry.h"

class SurfaceSkinAppearance;

namespace VisibleFace {

// The bounding rectangle (inclusive, window coordinates) of the pixels that show:
// alpha above 0 on a layered surface, the region on a normal one (the whole
// surface without a region). False when nothing shows or there is no surface.
bool Find(const SurfaceSkinAppearance& appearance, SurfaceRect& face);

// Left-top for a window at windowLeftTop whose face covers face on screen (right
// and bottom one past the last pixel): unchanged while the face meets some work
// area shrunk by the reachable margin; otherwise moved so that the face lies
// inside the nearest work area (null: none known, unchanged).
SurfacePoint BringBack(const SurfacePoint& windowLeftTop, const SurfaceRect& face,
                       const std::vector<SurfaceRect>& workAreas, const SurfaceRect* nearestWorkArea);

// Left-top for a window at windowLeftTop whose face covers face on screen (as
// above) so that the face's top-left corner shows: unchanged while that corner
// lies on some screen (a monitor's whole rectangle: a panel over the corner is
// the user's to move); otherwise moved down and right, no further than needed,
// until the face's top and left edges are on the nearest screen (null:
// unchanged). A face opened at the default place at 200 % hid its top.
SurfacePoint UncoverTopLeft(const SurfacePoint& windowLeftTop, const SurfaceRect& face,
                            const std::vector<SurfaceRect>& screens, const SurfaceRect* nearestScreen);

// The monitors a window opens on: their work areas and whole rectangles, and
// those of the one nearest the face (null: none known).
struct Monitors {
    std::vector<SurfaceRect> workAreas;
    std::vector<SurfaceRect> screens;
    const SurfaceRect* nearestWorkArea;
    const SurfaceRect* nearestScreen;
};

// Where a window opening at windowLeftTop goes: BringBack on the work areas,
// then UncoverTopLeft on the screens.
SurfacePoint KeepOnScreen(const SurfacePoint& windowLeftTop, const SurfaceRect& face, const Monitors& monitors);

}  // namespace VisibleFace
