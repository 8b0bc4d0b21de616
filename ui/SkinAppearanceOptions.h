#pragma once
// How the window should show a skin, decided by the UI logic from the settings
// and the cover so that the window only carries it out.

struct SkinAppearanceOptions {
    // The faintest window the preferences offer: an opacity read from a broken
    // settings file must never make the window invisible.
    static constexpr int MinOpacity = 25;
    static constexpr int MaxOpacity = 255;

    // Held to MinOpacity..MaxOpacity, whoever built the options.
    static int ClampOpacity(int opacity);

    // The cover's edge smoothing wins unless it is automatic (negative).
    static SkinAppearanceOptions Make(bool usedAgainstAlpha, int coverEdgeSmoothing, int userEdgeSmoothing,
                                      int opacity);

    // The cover's transparent region does not shape a layered window: image
    // alpha alone decides.
    bool ignoreTransparentRegion;
    // Smoothing passes along the transparent region, 0..DIBSurface32::MaxEdgeSmoothing.
    int edgeSmoothing;
    // Whole-window alpha, MinOpacity..MaxOpacity.
    int opacity;
    // The window's size in percent of the cover's, a CoverZoom step.
    int zoom = 100;
};
