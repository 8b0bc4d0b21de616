/*
 * Copies out of a cover's window description the facts the window asks for later. The constructor
 * does all the reading, and the other methods answer from the copies without changing them. Map
 * items go by index throughout, with -1 for none.
 */
#include "ui/CoverFace.h"

CoverFace::CoverFace(const CoverMainWindowInfo& info)
    : displayMapIndex(info.GetDisplayInfo() ? info.GetDisplayInfo()->GetMapIndex() : -1),
      font(info.GetFontInfo() ? *info.GetFontInfo() : CoverFontInfo()),
      hottingSteps(info.GetHottingSteps()),
      hasTransparentRegion(false),
      transparentColor(),
      basePoint{info.GetBasePointX(), info.GetBasePointY()},
      usedAgainstAlpha(info.IsUsedAgainstAlpha()),
      edgeSmoothing(info.GetEdgeSmoothing())
{
    for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
        const CoverButtonInfo* button = info.GetButtonInfo(number);
        buttonMapIndex[number] = button ? button->GetMapIndex() : -1;
    }
    // The first tooltip of an item is the one shown.
    for (int i = info.GetToolTipCount() - 1; i >= 0; --i) {
        // Going from last to first lets an earlier tooltip overwrite a later one: with map items
        // 5, 7, 5 the text kept for 5 is that of tooltip 0.
        const CoverToolTipInfo* tip = info.GetToolTipInfo(i);
        if (tip)
            toolTips[tip->GetMapIndex()] = tip->GetText();
    }
    const CoverMapItem* region = info.GetMapItem(info.GetTransparentRegionIndex());
    if (region) {
        hasTransparentRegion = true;
        transparentColor = region->color;
    }
}

int CoverFace::GetButtonMapIndex(int buttonNumber) const
{
    if (buttonNumber < 0 || buttonNumber >= CoverMainWindowInfo::ButtonCount)
        return -1;
    return buttonMapIndex[buttonNumber];
}

int CoverFace::FindButtonNumber(int mapIndex) const
{
    // Buttons the cover lacks are stored as -1, so a search for -1 would otherwise match one of
    // them.
    if (mapIndex < 0)
        return -1;
    for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
        if (buttonMapIndex[number] == mapIndex)
            return number;
    }
    return -1;
}

bool CoverFace::FindToolTip(int mapIndex, std::string& text) const
{
    std::map<int, std::string>::const_iterator found = toolTips.find(mapIndex);
    if (found == toolTips.end())
        return false;
    text = found->second;
    return true;
}

bool CoverFace::GetTransparentColor(ColorValue& color) const
{
    // Without a region the caller's color is left as it was.
    if (hasTransparentRegion)
        color = transparentColor;
    return hasTransparentRegion;
}
