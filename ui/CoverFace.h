#pragma once
// What the main window keeps of the cover its skin was built from: the buttons'
// and the display's map items, the font, the tooltips, the hover steps, the
// transparent region and the base point. The skin and these facts are replaced
// together, so a skin never outlives the cover definition it is drawn with,
// even while the cover manager rolls a refused change back. It holds no bitmaps.
#include <map>
#include <string>

#include "bitmap/ColorValue.h"
#include "bitmap/SurfaceGeometry.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/CoverPartInfo.h"

class CoverFace {
public:
    explicit CoverFace(const CoverMainWindowInfo& info);

    // -1 for a number outside 0..30 or a button the cover does not have.
    int GetButtonMapIndex(int buttonNumber) const;
    // The lowest button number on the map item, or -1.
    int FindButtonNumber(int mapIndex) const;
    int GetDisplayMapIndex() const { return displayMapIndex; }
    const CoverFontInfo& GetFont() const { return font; }
    int GetHottingSteps() const { return hottingSteps; }
    // The UTF-8 text of the map item's first tooltip; false when it has none.
    bool FindToolTip(int mapIndex, std::string& text) const;
    // False when the window has no transparent region.
    bool GetTransparentColor(ColorValue& color) const;
    const SurfacePoint& GetBasePoint() const { return basePoint; }
    // Whether the transparent region shapes the window (rather than image alpha
    // alone), and the cover's own edge smoothing (-1: the user's setting).
    bool IsUsedAgainstAlpha() const { return usedAgainstAlpha; }
    int GetEdgeSmoothing() const { return edgeSmoothing; }

private:
    int buttonMapIndex[CoverMainWindowInfo::ButtonCount];
    int displayMapIndex;
    CoverFontInfo font;
    int hottingSteps;
    std::map<int, std::string> toolTips;
    bool hasTransparentRegion;
    ColorValue transparentColor;
    SurfacePoint basePoint;
    bool usedAgainstAlpha;
    int edgeSmoothing;
};
