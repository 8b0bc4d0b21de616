/*
 * Holds the parts of a cover's main window and answers which image draws each window state. The
 * setters fill it, ResolveIDs then turns map IDs into map indices, and Validate checks the
 * required parts. Image lookups walk a fallback table, so a cover may supply only a few state
 * images.
 */
#include "cover/CoverMainWindowInfo.h"

#include <utility>

#include "core/CoverDefException.h"

namespace {

using namespace WindowState;

// Ends a row of stateFallbacks.
const int kEnd = -1;

// States whose images are tried for each window state, first non-empty wins. A
// state without its own image borrows the nearest look: an inactive variant
// falls back to its active one, then to the plain inactive background.
const int stateFallbacks[Count][9] = {
    {BackgroundActive, kEnd},
    {BackgroundInactive, BackgroundActive, kEnd},
    {Pressed, BackgroundActive, kEnd},
    {GrayedActive, BackgroundActive, kEnd},
    {GrayedInactive, GrayedActive, BackgroundInactive, BackgroundActive, kEnd},
    {CheckedActive, BackgroundActive, kEnd},
    {CheckedInactive, CheckedActive, BackgroundInactive, BackgroundActive, kEnd},
    {CheckedPressed, CheckedActive, Pressed, BackgroundActive, kEnd},
    {HotActive, BackgroundActive, kEnd},
    {HotInactive, HotActive, BackgroundInactive, BackgroundActive, kEnd},
    {CheckedHotActive, CheckedActive, HotActive, BackgroundActive, kEnd},
    {CheckedHotInactive, CheckedHotActive, CheckedInactive, CheckedActive, HotInactive, HotActive,
     BackgroundInactive, BackgroundActive, kEnd},
};

// Lives as long as the program, so GetImagePath can return a reference to it for a slot out of
// range.
const std::string emptyPath;

}  // namespace

CoverMainWindowInfo::CoverMainWindowInfo() = default;

CoverMainWindowInfo::~CoverMainWindowInfo() = default;

// Parts may still be absent here, so each is tested first; only Validate insists on the display.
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

// Buttons and the other state images are optional. The exception is thrown as a pointer, so
// handlers must catch it as one.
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

// With only the two background images set, CheckedInactive tries its own slot and CheckedActive,
// both empty, and returns the BackgroundInactive path.
const std::string* CoverMainWindowInfo::GetStateImagePath(int state) const
{
    if (state < 0 || state >= StateCount)
        return nullptr;
    for (const int* tried = stateFallbacks[state]; *tried != kEnd; ++tried) {
        const std::string& path = imagePaths[StateSlot(static_cast<WindowState::Value>(*tried))];
        if (!path.empty())
            return &path;
    }
    // Reached only when the active background is empty too. The result is then an empty path, not
    // null, so callers with a valid state may dereference it.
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

// Compares resolved indices, so it gives useful answers only after ResolveIDs. Absent buttons are
// skipped.
int CoverMainWindowInfo::FindButtonNumber(int mapIndex) const
{
    for (int number = 0; number < ButtonCount; ++number) {
        if (buttonInfos[number] && buttonInfos[number]->GetMapIndex() == mapIndex)
            return number;
    }
    return -1;
}
