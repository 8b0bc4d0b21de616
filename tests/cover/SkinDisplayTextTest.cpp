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
    std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap{{displayColor, 4}});
    std::unique_ptr<ColorCodedSkin> skin(new ColorCodedSkin);
    skin->Init(std::move(store), map, std::move(states), std::move(fonts), std::move(colors));
    return skin;
}

TEST(SkinDisplayTextTest, GlyphsAreLaidRightToLeftUntilTheDisplayIsFull)
{
    auto skin = MakeDisplaySkin(10);
    RecordingAppearance appearance;
    skin->SetAppearance(&appearance);
    appearance.calls.clear();
    CoverFontInfo font(CoverFontInfo::TypeNumber, 8, 10, 1, ColorValue(255, 0, 255));
    SkinDisplayText::Draw(*skin, 4, font, "  -12.5", true);
    const std::vector<std::string> expected = {
        "CopyPart (10,2) ? ? #0000C8FF [10,2,60,11]",
        "CopyColorKeyed (52,2) ? [40,0,47,9] #FF00FFFF",
        "CopyColorKeyed (43,2) ? [128,0,135,9] #FF00FFFF",
        "CopyColorKeyed (34,2) ? [16,0,23,9] #FF00FFFF",
        "CopyColorKeyed (25,2) ? [8,0,15,9] #FF00FFFF",
        "CopyColorKeyed (16,2) ? [136,0,143,9] #FF00FFFF",
    };
    EXPECT_EQ(expected, appearance.calls);
    EXPECT_EQ(5, SkinDisplayText::CountDigits(*skin, 4, font));
}

TEST(SkinDisplayTextTest, OtherCharactersKeepTheirCellEmptyAndLettersMayBeLowerCase)
{
    auto skin = MakeDisplaySkin(10);
    RecordingAppearance appearance;
    skin->SetAppearance(&appearance);
    appearance.calls.clear();
    CoverFontInfo font(CoverFontInfo::TypeNumber, 8, 10, 1, ColorValue(255, 0, 255));
    SkinDisplayText::Draw(*skin, 4, font, "f x", false);
    const std::vector<std::string> expected = {
        "CopyPart (10,2) ? ? #0000C8FF [10,2,60,11]",
        "CopyColorKeyed (34,2) ? [120,0,127,9] #FF00FFFF",
    };
    EXPECT_EQ(expected, appearance.calls);
}

TEST(SkinDisplayTextTest, ADisplayLowerThanAGlyphShowsNone)
{
    auto skin = MakeDisplaySkin(9);
    RecordingAppearance appearance;
    skin->SetAppearance(&appearance);
    appearance.calls.clear();
    CoverFontInfo font(CoverFontInfo::TypeNumber, 8, 10, 1, ColorValue(255, 0, 255));
    SkinDisplayText::Draw(*skin, 4, font, "0.", true);
    EXPECT_EQ(1u, appearance.calls.size());
    EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 4, font));
    EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 5, font)) << "no such map index";
}

// A font whose cells do not advance used to make the count run forever.
TEST(SkinDisplayTextTest, AFontWhoseCellsDoNotAdvanceHoldsNoDigits)
{
    auto skin = MakeDisplaySkin(10);
    RecordingAppearance appearance;
    skin->SetAppearance(&appearance);
    for (const auto& size : {std::make_pair(0, 0), std::make_pair(4, -4), std::make_pair(4, -9)}) {
        SCOPED_TRACE(std::to_string(size.first) + " " + std::to_string(size.second));
        CoverFontInfo font(CoverFontInfo::TypeNumber, size.first, 10, size.second, ColorValue());
        EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 4, font));
        appearance.calls.clear();
        SkinDisplayText::Draw(*skin, 4, font, "123", true);
        EXPECT_EQ(1u, appearance.calls.size());
    }
    CoverFontInfo wide(CoverFontInfo::TypeNumber, 2000000000, 10, 2000000000, ColorValue());
    EXPECT_EQ(0, SkinDisplayText::CountDigits(*skin, 4, wide));
}

}  // namespace
