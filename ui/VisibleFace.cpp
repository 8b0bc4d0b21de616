/*
 * Finds the bounding box of what a skin shows and works out how far its window must move for that
 * box to be seen. Find answers in window coordinates with inclusive right and bottom, while the
 * placement functions take screen coordinates with right and bottom one past the last pixel, so
 * its result cannot be passed on unconverted. They shift the window by the distance the face has
 * to travel and never change its size.
 */
#include "ui/VisibleFace.h"

#include <algorithm>

#include "bitmap/DIBSurface.h"
#include "cover/SurfaceSkinAppearance.h"
#include "ui/WindowPlacement.h"

namespace VisibleFace {
namespace {

void Include(SurfaceRect& bounds, bool& any, const SurfaceRect& piece)
{
    // The first piece replaces bounds outright, so whatever the caller left there takes no part in
    // the minimum and maximum.
    if (!any) {
        bounds = piece;
        any = true;
        return;
    }
    bounds.left = std::min(bounds.left, piece.left);
    bounds.top = std::min(bounds.top, piece.top);
    bounds.right = std::max(bounds.right, piece.right);
    bounds.bottom = std::max(bounds.bottom, piece.bottom);
}

bool FindOpaque(const DIBSurface& surface, SurfaceRect& face)
{
    bool any = false;
    // A showing pixel counts as a one-pixel inclusive rectangle: pixels at x 3 and x 7 give left 3
    // and right 7.
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            if (surface.GetPixel(x, y).alpha > 0)
                Include(face, any, SurfaceRect{x, y, x, y});
    return any;
}

}  // namespace

bool Find(const SurfaceSkinAppearance& appearance, SurfaceRect& face)
{
    const DIBSurface& surface = appearance.GetSurface();
    if (!surface.IsCreated())
        return false;
    if (appearance.GetKind() == SurfaceSkinAppearance::Layered)
        return FindOpaque(surface, face);
    if (!appearance.HasRegion()) {
        face = SurfaceRect{0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1};
        return true;
    }
    // A region without rectangles leaves face untouched and the answer false.
    bool any = false;
    for (const SurfaceRect& row : appearance.GetRegionRects())
        Include(face, any, row);
    return any;
}

SurfacePoint BringBack(const SurfacePoint& windowLeftTop, const SurfaceRect& face,
                       const std::vector<SurfaceRect>& workAreas, const SurfaceRect* nearestWorkArea)
{
    for (const SurfaceRect& area : workAreas) {
        SurfaceRect shrunk{area.left + WindowPlacement::ReachableMargin, area.top + WindowPlacement::ReachableMargin,
                           area.right - WindowPlacement::ReachableMargin,
                           area.bottom - WindowPlacement::ReachableMargin};
        if (WindowPlacement::Intersects(face, shrunk))
            return windowLeftTop;
    }
    if (!nearestWorkArea)
        return windowLeftTop;
    // KeepInside gives the face's new corner, and the window moves by the same distance. With a
    // work area from 0 to 1920, a window at x 2000 and its face from 2100 to 2300, the face goes
    // to 1720 and the window to 2000 + 1720 - 2100 = 1620.
    SurfacePoint faceAt = WindowPlacement::KeepInside(face, *nearestWorkArea);
    return SurfacePoint{WindowPosition::Offset(windowLeftTop.x, faceAt.x, face.left),
                        WindowPosition::Offset(windowLeftTop.y, faceAt.y, face.top)};
}

SurfacePoint UncoverTopLeft(const SurfacePoint& windowLeftTop, const SurfaceRect& face,
                            const std::vector<SurfaceRect>& screens, const SurfaceRect* nearestScreen)
{
    for (const SurfaceRect& screen : screens) {
        if (face.left >= screen.left && face.left < screen.right && face.top >= screen.top && face.top < screen.bottom)
            return windowLeftTop;
    }
    if (!nearestScreen)
        return windowLeftTop;
    // The maximum moves the face only right or down: a face top of -100 on a screen starting at 0
    // lowers the window by 100.
    int faceLeft = std::max(face.left, nearestScreen->left);
    int faceTop = std::max(face.top, nearestScreen->top);
    return SurfacePoint{WindowPosition::Offset(windowLeftTop.x, faceLeft, face.left),
                        WindowPosition::Offset(windowLeftTop.y, faceTop, face.top)};
}

SurfacePoint KeepOnScreen(const SurfacePoint& windowLeftTop, const SurfaceRect& face, const Monitors& monitors)
{
    SurfacePoint at = BringBack(windowLeftTop, face, monitors.workAreas, monitors.nearestWorkArea);
    // The second step must judge the face where the first has put it. It is still needed when
    // BringBack changes nothing, because an overlap with one shrunk work area satisfies BringBack
    // even if the face's top is off the screen.
    SurfaceRect moved{WindowPosition::Offset(face.left, at.x, windowLeftTop.x),
                      WindowPosition::Offset(face.top, at.y, windowLeftTop.y),
                      WindowPosition::Offset(face.right, at.x, windowLeftTop.x),
                      WindowPosition::Offset(face.bottom, at.y, windowLeftTop.y)};
    return UncoverTopLeft(at, moved, monitors.screens, monitors.nearestScreen);
}

}  // namespace VisibleFace
