/*
 * Collects what a cover says about one window and then links its parts by index. Map items and
 * tooltips are appended while the cover is read, and references between them are kept as
 * identifiers. ResolveIDs turns those into map indices, so it has to run after the last item is
 * added.
 */
#include "cover/CoverWindowInfo.h"

#include <utility>

#include "core/CoverDefException.h"

CoverWindowInfo::CoverWindowInfo()
    : basePointX(0), basePointY(0), transparentRegionIndex(-1), usedAgainstAlpha(true),
      edgeSmoothing(-1), hottingSteps(1)
{
}

CoverWindowInfo::~CoverWindowInfo() = default;

void CoverWindowInfo::SetBasePoint(int x, int y)
{
    basePointX = x;
    basePointY = y;
}

const CoverMapItem* CoverWindowInfo::GetMapItem(int index) const
{
    if (index < 0 || index >= GetMapItemCount())
        return nullptr;
    return mapItems[index].get();
}

void CoverWindowInfo::AddMapItem(const ColorValue& color, const std::string& id)
{
    mapItems.push_back(std::unique_ptr<CoverMapItem>(new CoverMapItem{color, id}));
}

int CoverWindowInfo::FindMapItemIndex(const std::string& id) const
{
    for (size_t i = 0; i < mapItems.size(); ++i) {
        if (mapItems[i]->id == id)
            return static_cast<int>(i);
    }
    return -1;
}

const CoverToolTipInfo* CoverWindowInfo::GetToolTipInfo(int index) const
{
    if (index < 0 || index >= GetToolTipCount())
        return nullptr;
    return toolTips[index].get();
}

void CoverWindowInfo::AddToolTipInfo(std::unique_ptr<CoverToolTipInfo> info)
{
    toolTips.push_back(std::move(info));
}

void CoverWindowInfo::SetTransparentRegionInfo(const std::string& id, bool usedAgainstAlpha,
                                               int edgeSmoothing)
{
    transparentRegionID = id;
    // An index found for an earlier identifier would be stale; it stays -1 until ResolveIDs runs
    // again.
    transparentRegionIndex = -1;
    this->usedAgainstAlpha = usedAgainstAlpha;
    this->edgeSmoothing = edgeSmoothing;
}

void CoverWindowInfo::SetHottingSteps(int steps)
{
    // For example, 0 becomes 1 and 300 becomes 256.
    hottingSteps = steps < 1 ? 1 : steps > MaxHottingSteps ? MaxHottingSteps : steps;
}

int CoverWindowInfo::ResolveID(const std::string& id) const
{
    int index = FindMapItemIndex(id);
    // Thrown as a pointer, so a handler has to catch a pointer type.
    if (index < 0)
        throw new CoverDefParseExceptions::UnknownID(id.c_str());
    return index;
}

void CoverWindowInfo::ResolveIDs()
{
    // An empty identifier means no region and is skipped; a tooltip's identifier is looked up even
    // when empty.
    if (!transparentRegionID.empty())
        transparentRegionIndex = ResolveID(transparentRegionID);
    for (const std::unique_ptr<CoverToolTipInfo>& info : toolTips)
        info->SetMapIndex(ResolveID(info->GetMapID()));
}

void CoverWindowInfo::Validate() {}
