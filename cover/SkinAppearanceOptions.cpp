/*
 * Merges a cover's wishes with the user's settings; opacity comes from the user alone.
 */
#include "cover/SkinAppearanceOptions.h"

#include <algorithm>

#include "cover/CoverWindowInfo.h"

SkinAppearanceOptions SkinAppearanceOptions::Choose(const CoverWindowInfo& window, int userEdgeSmoothing,
                                                    int userOpacity)
{
    SkinAppearanceOptions options;
    options.ignoreTransparentRegion = !window.IsUsedAgainstAlpha();
    // A cover's 0 is a choice too; only a negative value falls back to the user's.
    options.edgeSmoothing = window.GetEdgeSmoothing() >= 0 ? window.GetEdgeSmoothing() : userEdgeSmoothing;
    options.opacity = ClampOpacity(userOpacity);
    return options;
}

int SkinAppearanceOptions::ClampOpacity(int opacity)
{
    return std::min(MaximumOpacity, std::max(MinimumOpacity, opacity));
}
