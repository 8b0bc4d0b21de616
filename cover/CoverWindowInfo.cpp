#include "cover/CoverWindowInfo.h"

#include "core/CoverDefException.h"

CoverWindowInfo::CoverWindowInfo()
    : basePointX(0), basePointY(0), transparentRegionIndex(-1), usedAgainstAlpha(true),
      edgeSmoothing(-1), hottingSteps(1)
{
}

CoverWindowInfo::~CoverWindowInfo()
{
    for (CoverMapItem* item : mapItems)
        delete item;
    for (CoverToolTipInfo* info : toolTips)
        delete info;
}

void CoverWindowInfo::SetBasePoint(int x, int y)
{
    basePointX = x;
    basePointY = y;
}

const CoverMapItem* CoverWindowInfo::GetMapItem(int index) const
{
    if (index < 0 || index >= GetMapItemCount())
        return nullptr;
    return mapItems[index];
}

void CoverWindowInfo::AddMapItem(const ColorValue& color, const std::string& id)
{
    CoverMapItem* item = new CoverMapItem{color, id};
    try {
        mapItems.push_back(item);
    } catch (...) {
        delete item;
        throw;
    }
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
    return toolTips[index];
}

void CoverWindowInfo::AddToolTipInfo(CoverToolTipInfo* info)
{
    try {
        toolTips.push_back(info);
    } catch (...) {
        delete info;
        throw;
    }
}

void CoverWindowInfo::SetTransparentRegionInfo(const std::string& id, bool usedAgainstAlpha,
                                               int edgeSmoothing)
{
    transparentRegionID = id;
    transparentRegionIndex = -1;
    this->usedAgainstAlpha = usedAgainstAlpha;
    this->edgeSmoothing = edgeSmoothing;
}

void CoverWindowInfo::SetHottingSteps(int steps)
{
    hottingSteps = steps < 1 ? 1 : steps;
}

int CoverWindowInfo::ResolveID(const std::string& id) const
{
    int index = FindMapItemIndex(id);
    if (index < 0)
        throw new CoverDefParseExceptions::UnknownID(id.c_str());
    return index;
}

void CoverWindowInfo::ResolveIDs()
{
    if (!transparentRegionID.empty())
        transparentRegionIndex = ResolveID(transparentRegionID);
    for (CoverToolTipInfo* info : toolTips)
        info->SetMapIndex(ResolveID(info->GetMapID()));
}

void CoverWindowInfo::Validate() {}
