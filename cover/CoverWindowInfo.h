#pragma once
// What every window of a cover has: the map items (whose positions are the map
// indices), tooltips, the transparent region, the base point and the hover steps.
// It holds no bitmaps; images are named by the main window description.
#include <memory>
#include <string>
#include <vector>

#include "cover/CoverMapItem.h"

class CoverWindowInfo {
public:
    CoverWindowInfo();
    // Deletes the map items and tooltips.
    virtual ~CoverWindowInfo();

    // Turns the identifiers of the transparent region and the tooltips into map
    // indices; an identifier that names no map item throws UnknownID.
    virtual void ResolveIDs();
    virtual void Validate();

    int GetBasePointX() const { return basePointX; }
    int GetBasePointY() const { return basePointY; }
    void SetBasePoint(int x, int y);

    int GetMapItemCount() const { return static_cast<int>(mapItems.size()); }
    // Null outside 0..count-1.
    const CoverMapItem* GetMapItem(int index) const;
    void AddMapItem(const ColorValue& color, const std::string& id);
    // The first item whose identifier equals id byte for byte, or -1.
    int FindMapItemIndex(const std::string& id) const;

    int GetToolTipCount() const { return static_cast<int>(toolTips.size()); }
    const CoverToolTipInfo* GetToolTipInfo(int index) const;
    void AddToolTipInfo(std::unique_ptr<CoverToolTipInfo> info);

    void SetTransparentRegionInfo(const std::string& id, bool usedAgainstAlpha, int edgeSmoothing);
    const std::string& GetTransparentRegionID() const { return transparentRegionID; }
    // -1 when the window has no transparent region.
    int GetTransparentRegionIndex() const { return transparentRegionIndex; }
    bool IsUsedAgainstAlpha() const { return usedAgainstAlpha; }
    // -1 means the user's setting applies; 0 means no smoothing.
    int GetEdgeSmoothing() const { return edgeSmoothing; }

    // A fade has 256 levels, so more steps would only slow it (256 take 12.8 s).
    static const int MaxHottingSteps = 256;
    int GetHottingSteps() const { return hottingSteps; }
    // Counts below 1 become 1, above MaxHottingSteps become MaxHottingSteps.
    void SetHottingSteps(int steps);

    CoverWindowInfo(const CoverWindowInfo&) = delete;
    CoverWindowInfo& operator=(const CoverWindowInfo&) = delete;

protected:
    // The map index of id, or UnknownID naming it.
    int ResolveID(const std::string& id) const;

private:
    int basePointX;
    int basePointY;
    std::vector<std::unique_ptr<CoverMapItem>> mapItems;
    std::vector<std::unique_ptr<CoverToolTipInfo>> toolTips;
    std::string transparentRegionID;
    int transparentRegionIndex;
    bool usedAgainstAlpha;
    int edgeSmoothing;
    int hottingSteps;
};
