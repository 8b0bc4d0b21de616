#pragma once
// How the appearance of a layered window is set up for one cover: whether the
// cover's transparent region is applied, how often its edges are smoothed and the
// whole-window opacity. The cover decides the first two where it says so, the
// user's settings otherwise. It creates no appearance.

class CoverWindowInfo;

struct SkinAppearanceOptions {
    // The lowest opacity a window is shown with. Lower values only come from a
    // broken settings file; at 0 the calculator would be invisible and unreachable.
    static constexpr int MinimumOpacity = 25;
    static constexpr int MaximumOpacity = 255;

    bool ignoreTransparentRegion;
    int edgeSmoothing;
    int opacity;

    // userOpacity is clamped to MinimumOpacity..MaximumOpacity.
    static SkinAppearanceOptions Choose(const CoverWindowInfo& window, int userEdgeSmoothing, int userOpacity);
    static int ClampOpacity(int opacity);
};
