/*
 * Checks which glyphs a text puts on a skin's display, where they land and how many cells fit. The
 * skin is built in memory from plain bitmaps, and a recording appearance stands where the window
 * would be, so a drawing becomes a list of calls. Only positions, source rectangles and colours
 * matter here, and the bitmaps are left unnamed and show as "?". Drawing and counting are tested
 * with the same fonts because they have to agree on the room available.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "RecordingAppearance.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverPartInfo.h"
#include "cover/SkinDisplayText.h"

namespace {

class SingleStore : public DIBitmapStore {
public:
    std::vector<std::unique_ptr<DIBitmap>> bitmaps;
    void DeleteAllBitmaps() override { bitmaps.clear(); }
};

const ColorValue displayColor(0, 0, 200);

// A 70 × 30 face whose display item covers x 10..60 and y 2..(2 + displayHeight − 1).
std::unique_ptr<ColorCodedSkin> MakeDisplaySkin(int displayHeight)
{
    // The skin receives the store and with it the bitmaps. The raw pointers are taken before the
    // move and stay valid, since moving the store doesn't move the bitmaps it holds.
    std::unique_ptr<SingleStore> store(new SingleStore);
    auto pixel = [displayHeight](int x, int y) {
        return (x >= 10 && x <= 60 && y >= 2 && y < 2 + displayHeight) ? displayColor : ColorValue(1, 1, 1);
    };
    store->bitmaps.push_back(CoverTest::MakeBitmap(70, 30, pixel));
    store->bitmaps.push_back(CoverTest::MakeBitmap(70, 30, [](int, int) { return ColorValue(); }));
    store->bitmaps.push_back(CoverTest::MakeBitmap(160, 10, [](int, int) { return ColorValue(); }));
    DIBitmap* map = store->bitmaps[0].get();
    std::unique_ptr<ColorCodedSkin::BitmapVector> states(
        new ColorCodedSkin::BitmapVector(12, store->bitmaps[1].get()));
    std::unique_ptr<ColorCodedSkin::BitmapVector> fonts(new ColorCodedSkin::BitmapVector{store->bitmaps[2].get()});
    // Map index 4 is the only one with a colour, so the tests use it for the display.
    std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap{{displayColor, 4}});
    std::unique_ptr<ColorCodedSkin> skin(new ColorCodedSkin);
    skin->Init(std::move(store), map, std::move(states), std::move(fonts), std::move(colors));
    return skin;
}

// One drawing of a text with an 8 x 10 font (cells 1 pixel apart, magenta
// transparent) on a display of some height: every call on the appearance, in
// order, and the cells the count finds.
struct DrawCase {
    const char* what;
    int displayHeight;
    const char* text;
    bool active;
    std::vector<std::string> calls;
    int digits;
};

// Each cell advances 8 + 1 pixels. On x 10..60 the glyphs start at 52, 43, 34, 25 and 16; the next
// would start at 7, left of the display, so five fit and the leading spaces are never reached. The
// source column is the glyph number times 8: "5" is at 40, the point at 16 * 8 = 128 and the minus
// at 17 * 8 = 136. In "f x" only f has a glyph, at 15 * 8 = 120, but x and the space still take
// cells.
TEST(SkinDisplayTextTest, DrawsWhatTheDisplayAndTheFontAllow)
{
    const DrawCase cases[] = {
        {"glyphs are laid right to left until the display is full", 10, "  -12.5", true,
         {"CopyPart (10,2) ? ? #0000C8FF [10,2,60,11]",
          "CopyColorKeyed (52,2) ? [40,0,47,9] #FF00FFFF",
          "CopyColorKeyed (43,2) ? [128,0,135,9] #FF00FFFF",
          "CopyColorKeyed (34,2) ? [16,0,23,9] #FF00FFFF",
          "CopyColorKeyed (25,2) ? [8,0,15,9] #FF00FFFF",
          "CopyColorKeyed (16,2) ? [136,0,143,9] #FF00FFFF"},
         5},
        {"other characters keep their cell empty and letters may be lower case", 10, "f x", false,
         {"CopyPart (10,2) ? ? #0000C8FF [10,2,60,11]",
          "CopyColorKeyed (34,2) ? [120,0,127,9] #FF00FFFF"},
         5},
        {"a display lower than a glyph shows none", 9, "0.", true,
         {"CopyPart (10,2) ? ? #0000C8FF [10,2,60,10]"},
         0},
    };
    CoverFontInfo font(CoverFontInfo::TypeNumber, 8, 10, 1, ColorValue(255, 0, 255));
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto skin = MakeDisplaySkin(c.displayHeight);
        RecordingAppearance appearance;
        skin->SetAppearance(&appearance);
        // Drops whatever attaching the appearance recorded, leaving only the calls made by Draw.
        appearance.calls.clear();
        SkinDisplayText::Draw(*skin, 4, font, c.text, c.active);
        EXPECT_EQ(c.calls, appearance.calls);
        EXPECT_EQ(c.digits, SkinDisplayText::CountDigits(*skin, 4, font));
    }
}

TEST(SkinDisplayTextTest, AMapIndexWithoutAPartHoldsNoDigits)
{
    auto skin = MakeDisplaySkin(10);
    CoverFontInfo font(CoverFontInfo::TypeNumber, 8, 10, 1, ColorValue(255, 0, 255));
    EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 5, font));
}

// A font whose cells do not advance used to make the count run forever.
TEST(SkinDisplayTextTest, AFontWhoseCellsDoNotAdvanceHoldsNoDigits)
{
    auto skin = MakeDisplaySkin(10);
    RecordingAppearance appearance;
    skin->SetAppearance(&appearance);
    // Width and spacing add up to 0, 0 and -5, so a loop stepping by them would never leave the
    // display.
    for (const auto& size : {std::make_pair(0, 0), std::make_pair(4, -4), std::make_pair(4, -9)}) {
        SCOPED_TRACE(std::to_string(size.first) + " " + std::to_string(size.second));
        CoverFontInfo font(CoverFontInfo::TypeNumber, size.first, 10, size.second, ColorValue());
        EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 4, font));
        appearance.calls.clear();
        SkinDisplayText::Draw(*skin, 4, font, "123", true);
        // The one call left is the repainting of the display's background; no glyph follows.
        EXPECT_EQ(1u, appearance.calls.size());
    }
    // The two add up to 4,000,000,000, beyond a 32-bit int, so the advance can't be summed in int.
    // The glyph is also far wider than the display, and the count has to be 0.
    CoverFontInfo wide(CoverFontInfo::TypeNumber, 2000000000, 10, 2000000000, ColorValue());
    EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 4, wide));
}

}  // namespace
