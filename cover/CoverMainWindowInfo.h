#pragma once
// The main window of a cover: the image of each slot (paths relative to the cover
// folder), the digit font, the display and the buttons by button number. It
// names images but never opens them; the skin builder does that.
#include <memory>
#include <string>

#include "core/ButtonNumber.h"
#include "cover/CoverPartInfo.h"
#include "cover/CoverWindowInfo.h"
#include "cover/WindowState.h"

class CoverMainWindowInfo : public CoverWindowInfo {
public:
    // Image slots: 0 the map, 1..12 the window states 0..11, 13 the font image.
    enum {
        MapSlot = 0,
        FirstStateSlot = 1,
        BackgroundActiveSlot = FirstStateSlot + WindowState::BackgroundActive,
        FontSlot = FirstStateSlot + WindowState::Count,
        ImageSlotCount = FontSlot + 1,
        StateCount = WindowState::Count,
        ButtonCount = ButtonNumber::Count,
    };

    static constexpr int StateSlot(WindowState::Value state) { return FirstStateSlot + state; }

    CoverMainWindowInfo();
    ~CoverMainWindowInfo() override;

    // Runs the window resolution, then the display's and every button's.
    void ResolveIDs() override;
    // Throws CoverDefValidateException for the first missing required part:
    // map image, "BackgroundActive" image, display, font.
    void Validate() override;

    // Slots outside 0..13 are ignored on set and read as empty.
    void SetImagePath(int slot, const std::string& path);
    const std::string& GetImagePath(int slot) const;
    // The path that draws a window state, borrowing another state's image when
    // the state has none of its own; null for a state outside 0..11.
    const std::string* GetStateImagePath(int state) const;

    // Each setter deletes what it replaces.
    void SetFontInfo(std::unique_ptr<CoverFontInfo> info);
    void SetDisplayInfo(std::unique_ptr<CoverDisplayInfo> info);
    // A number outside the button numbers deletes info and changes nothing.
    void SetButtonInfo(int number, std::unique_ptr<CoverButtonInfo> info);

    const CoverFontInfo* GetFontInfo() const { return fontInfo.get(); }
    const CoverDisplayInfo* GetDisplayInfo() const { return displayInfo.get(); }
    // Null when absent or not a button number.
    const CoverButtonInfo* GetButtonInfo(int number) const;
    // The lowest button number bound to the map index, or -1.
    int FindButtonNumber(int mapIndex) const;

private:
    std::string imagePaths[ImageSlotCount];
    std::unique_ptr<CoverFontInfo> fontInfo;
    std::unique_ptr<CoverDisplayInfo> displayInfo;
    std::unique_ptr<CoverButtonInfo> buttonInfos[ButtonCount];
};
