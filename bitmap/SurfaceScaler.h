#pragma once
// Brings a cover-sized surface to a window-sized one at a zoom (CoverZoom). A
// whole-number zoom repeats every pixel as a square, so 200 % is the 100 % face
// with each pixel doubled, byte for byte; the other steps average the area of
// the cover each window pixel covers (a box filter, exact in integers), which
// on a premultiplied surface also resamples the alpha correctly. Only the
// window pixels a changed cover rectangle reaches are redone. The map is never
// scaled: hit tests map window points back with CoverZoom::ToCover.
#include "bitmap/SurfaceGeometry.h"

class DIBSurface;

namespace SurfaceScaler {

// The window pixels whose value depends on the cover pixels of coverRect,
// cut to a window of that size; false when none is left.
bool WindowRectOf(const SurfaceRect& coverRect, int zoom, int windowWidth, int windowHeight,
                  SurfaceRect& windowRect);

// Redraws windowRect of to from from. Both surfaces have the same bit count
// (24 or 32) and to is from's size at zoom; nothing happens otherwise.
void Scale(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect);

// The same with plain per-pixel arithmetic, for the tests to hold Scale to.
void ScalePortable(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect);

}  // namespace SurfaceScaler
