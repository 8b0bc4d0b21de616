/*
 * Builds the options from the settings and the cover's values, holding edge smoothing and opacity
 * to their ranges and leaving zoom at its default.
 */
#include "ui/SkinAppearanceOptions.h"

#include "bitmap/DIBSurface32.h"

namespace {

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

}  // namespace

SkinAppearanceOptions SkinAppearanceOptions::Make(bool usedAgainstAlpha, int coverEdgeSmoothing,
                                                  int userEdgeSmoothing, int opacity)
{
    SkinAppearanceOptions options;
    options.ignoreTransparentRegion = !usedAgainstAlpha;
    // A cover value of 0 still wins; only negative ones fall back to the user's.
    int edge = coverEdgeSmoothing >= 0 ? coverEdgeSmoothing : userEdgeSmoothing;
    options.edgeSmoothing = Clamp(edge, 0, DIBSurface32::MaxEdgeSmoothing);
    options.opacity = ClampOpacity(opacity);
    return options;
}

int SkinAppearanceOptions::ClampOpacity(int opacity)
{
    return Clamp(opacity, MinOpacity, MaxOpacity);
}
