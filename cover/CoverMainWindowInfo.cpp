#include "cover/CoverMainWindowInfo.h"

#include <utility>

#include "core/CoverDefException.h"

namespace {

// Slots tried for each window state, first non-empty wins; 0 ends a row. A state
// without its own image borrows the nearest look: an inactive variant falls back
// to its active one, then to the plain inactive background.
const int stateFallbacks[CoverMainWindowInfo::StateCount][9] = {
    {1, 0},
    {2, 1, 0},
    {3, 1, 0},
    {4, 1, 0},
    {5, 4, 2, 1, 0},
    {6, 1, 0},
    {7, 6, 2, 1, 0},
    {8, 6, 3, 1, 0},
    {9, 1, 0},
    {10, 9, 2, 1, 0},
    {11, 6, 9, 1, 0},
    {12, 11, 7, 6, 10, 9, 2, 1, 0},
};

const std::string emptyPath;

}  // namespace

CoverMainWindowInfo::CoverMainWindowInfo() = default;

CoverMainWindowInfo::~CoverMainWindowInfo() = default;

void CoverMainWindowInfo::ResolveIDs()
{
    CoverWindowInfo::ResolveIDs();
    if (displayInfo)
        displayInfo->SetMapIndex(ResolveID(displayInfo->GetMapID()));
    for (const auto& info : buttonInfos) {
        if (info)
            info->SetMapIndex(ResolveID(info->GetMapID()));
    }
}

void CoverMainWindowInfo::Validate()
{
    if (imagePaths[MapSlot].empty())
        throw new CoverDefValidateException("Map image is required.");
    if (imagePaths[BackgroundActiveSlot].empty())
        throw new CoverDefValidateException("\"BackgroundActive\" image is required.");
    if (!displayInfo)
        throw new CoverDefValidateException("Definition of display is required.");
    if (!fontInfo)
        throw new CoverDefValidateException("Definition of font is required.");
}

void CoverMainWindowInfo::SetImagePath(int slot, const std::string& path)
{
    if (slot >= 0 && slot < ImageSlotCount)
        imagePaths[slot] = path;
}

const std::string& CoverMainWindowInfo::GetImagePath(int slot) const
{
    if (slot < 0 || slot >= ImageSlotCount)
        return emptyPath;
    return imagePaths[slot];
}

const std::string* CoverMainWindowInfo::GetStateImagePath(int state) const
{
    if (state < 0 || state >= StateCount)
        return nullptr;
    for (const int* slot = stateFallbacks[state]; *slot != 0; ++slot) {
        if (!imagePaths[*slot].empty())
            return &imagePaths[*slot];
    }
    return &imagePaths[BackgroundActiveSlot];
}

void CoverMainWindowInfo::SetFontInfo(std::unique_ptr<CoverFontInfo> info)
{
    fontInfo = std::move(info);
}

void CoverMainWindowInfo::SetDisplayInfo(std::unique_ptr<CoverDisplayInfo> info)
{
    displayInfo = std::move(info);
}

void CoverMainWindowInfo::SetButtonInfo(int number, std::unique_ptr<CoverButtonInfo> info)
{
    if (number >= 0 && number < ButtonCount)
        buttonInfos[number] = std::move(info);
}

const CoverButtonInfo* CoverMainWindowInfo::GetButtonInfo(int number) const
{
    if (number < 0 || number >= ButtonCount)
        return nullptr;
    return buttonInfos[number].get();
}

int CoverMainWindowInfo::FindButtonNumber(int mapIndex) const
{
    for (int number = 0; number < ButtonCount; ++number) {
        if (buttonInfos[number] && buttonInfos[number]->GetMapIndex() == mapIndex)
            return number;
    }
    return -1;
}
