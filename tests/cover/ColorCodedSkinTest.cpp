/*
 * Builds small skins in memory and checks how a color map drives hit testing, part rectangles,
 * drawing, blending and window shape. MakeSkin makes the bitmaps, hands their store to the skin
 * and leaves plain pointers in SkinParts, so those pointers depend on the skin staying alive.
 * Drawing is checked in two ways: RecordingAppearance logs the calls as text, while
 * SurfaceSkinAppearance yields real pixels whose red byte tells which state image they came from.
 * A skin draws only after SetAppearance, so each drawing test attaches an appearance first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "RecordingAppearance.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"
#include "bitmap/DIBSurface32.h"
#include "core/ComponentExceptions.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverWindowInfo.h"
#include "cover/SurfaceSkinAppearance.h"

using CoverTest::MakeBitmap;

namespace {

const ColorValue background(255, 255, 255);
const ColorValue itemColor(0, 0, 255);
const ColorValue otherColor(0, 255, 0);
// This color is in the skin's color list but on no pixel of the map, which separates a part that
// exists without an area from an index that is no part.
const ColorValue absentColor(9, 9, 9);

// A 100 × 50 map: item 0 fills (10, 5)-(19, 14); item 1 is two blobs, (30, 30)-(31, 31)
// and (60, 40)-(61, 41), with a strip of item 2 between them; item 3's color occurs
// nowhere.
ColorValue MapPixel(int x, int y)
{
    // Both ends are inclusive, so item 0 is 10 pixels wide and high: (19, 14) still belongs to it
    // and (20, 5) does not.
    if (x >= 10 && x <= 19 && y >= 5 && y <= 14)
        return itemColor;
    if ((x >= 30 && x <= 31 && y >= 30 && y <= 31) || (x >= 60 && x <= 61 && y >= 40 && y <= 41))
        return ColorValue(200, 0, 0);
    if (x >= 40 && x <= 50 && y >= 30 && y <= 41)
        return otherColor;
    return background;
}

// Borrowed pointers to the bitmaps of one skin; the index in states is the state number. They let
// a test name the images in the recorder's log.
struct SkinParts {
    DIBitmap* map = nullptr;
    std::vector<DIBitmap*> states;
    DIBitmap* font = nullptr;
};

// Each state image is a flat color whose red byte is the state number.
std::unique_ptr<ColorCodedSkin> MakeSkin(SkinParts& parts, int mapBitCount = 24, int pressedExtraWidth = 0,
                                         ColorCodedSkin* reuse = nullptr)
{
    std::unique_ptr<CoverTest::BitmapStore> store(new CoverTest::BitmapStore);
    // A plain 32-bit map is written the way paint programs do, fourth bytes 0.
    parts.map = store->Keep(MakeBitmap(
        100, 50,
        [](int x, int y) {
            // A 24-bit map has no fourth byte to hold the 0, so its pixels still match the opaque
            // cover colors; at 32 bits the 0 is kept and nothing matches.
            ColorValue c = MapPixel(x, y);
            return ColorValue(c.red, c.green, c.blue, 0);
        },
        mapBitCount));
    parts.states.clear();
    for (int state = 0; state < 12; ++state) {
        // Only state 2 can be widened. With an extra width of 1 it is 101 pixels wide against a
        // map of 100, which Init must refuse.
        int width = state == 2 ? 100 + pressedExtraWidth : 100;
        parts.states.push_back(store->Keep(
            MakeBitmap(width, 50, [state](int, int) { return ColorValue(state, 100, 100); })));
    }
    parts.font = store->Keep(MakeBitmap(40, 10, [](int x, int) { return ColorValue(x, 0, 0); }));
    std::unique_ptr<ColorCodedSkin::BitmapVector> states(new ColorCodedSkin::BitmapVector(parts.states));
    std::unique_ptr<ColorCodedSkin::BitmapVector> fonts(new ColorCodedSkin::BitmapVector{parts.font});
    std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap{
        {itemColor, 0}, {ColorValue(200, 0, 0), 1}, {otherColor, 2}, {absentColor, 3}});
    // With reuse given, Init runs a second time on the caller's skin and the returned pointer is
    // null; otherwise the new skin is returned.
    std::unique_ptr<ColorCodedSkin> skin(reuse ? nullptr : new ColorCodedSkin);
    ColorCodedSkin* target = reuse ? reuse : skin.get();
    // The store moves into the skin together with the lists, so the bitmaps behind the plain
    // pointers in parts pass to the skin here.
    target->Init(std::move(store), parts.map, std::move(states), std::move(fonts), std::move(colors));
    return skin;
}

void Name(RecordingAppearance& appearance, const SkinParts& parts)
{
    appearance.Name(parts.map, "map");
    for (size_t i = 0; i < parts.states.size(); ++i)
        appearance.Name(parts.states[i], "state" + std::to_string(i));
    appearance.Name(parts.font, "font");
}

// Right and bottom are the last pixels inside, not one past them: item 0 prints as 10,5,19,14.
std::string RectText(const SurfaceRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(ColorCodedSkinTest, TheMapScanGivesEachItemItsBoundingRectangle)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    SurfaceRect rect;
    ASSERT_TRUE(skin->GetPartRect(0, rect));
    EXPECT_EQ("10,5,19,14", RectText(rect));
    ASSERT_TRUE(skin->GetPartRect(1, rect));
    EXPECT_EQ("30,30,61,41", RectText(rect)) << "two blobs share one rectangle";
    // Item 3 was named in the color list, so the call succeeds and leaves -1 in every edge; index
    // 4 was never named, so the call itself fails.
    ASSERT_TRUE(skin->GetPartRect(3, rect));
    EXPECT_EQ("-1,-1,-1,-1", RectText(rect)) << "a color that occurs nowhere";
    EXPECT_FALSE(skin->GetPartRect(4, rect));
}

TEST(ColorCodedSkinTest, HitTestingReadsTheMapPixel)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    // The pixel decides, not the part's rectangle: (45, 35) and (35, 35) both lie inside item 1's
    // rectangle, yet they give item 2 and the background's -1. Coordinates just off each side of
    // the map also give -1.
    const struct {
        int x, y, expected;
    } cases[] = {{10, 5, 0}, {19, 14, 0}, {20, 5, -1}, {-1, 0, -1}, {100, 0, -1}, {0, 50, -1},
                 {0, -1, -1}, {31, 31, 1}, {45, 35, 2}, {35, 35, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.expected, skin->HitTest(SurfacePoint{c.x, c.y}));
    }
    ColorCodedSkin empty;
    EXPECT_EQ(-1, empty.HitTest(SurfacePoint{0, 0}));
}

TEST(ColorCodedSkinTest, AMapWhoseFourthBytesAreZeroMatchesNoCoverColor)
{
    // Plain 32-bit pixels read with alpha 0, so they never equal a cover color.
    SkinParts parts;
    auto skin = MakeSkin(parts, 32);
    SurfaceRect rect;
    for (int index = 0; index < 4; ++index) {
        ASSERT_TRUE(skin->GetPartRect(index, rect));
        EXPECT_EQ("-1,-1,-1,-1", RectText(rect));
    }
    EXPECT_EQ(-1, skin->HitTest(SurfacePoint{10, 5}));
}

// The whole log is compared at the end, so a call that must draw nothing is proved by having no
// line there.
TEST(ColorCodedSkinTest, DrawingGoesThroughTheAppearanceOnly)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    skin->DrawPart(0, 2);  // no appearance yet: nothing to do
    RecordingAppearance appearance;
    Name(appearance, parts);
    EXPECT_TRUE(skin->SetAppearance(&appearance));
    skin->PaintWhole(1);
    skin->DrawPart(0, 2);
    skin->DrawPart(3, 2);   // color nowhere in the map
    skin->DrawPart(7, 2);   // no such part
    skin->DrawPart(0, 12);  // no such state
    // The weight belongs to the first state. At 0 the second state is simply copied, at 256 and
    // above the first one is, and only a weight between them, such as 64, reaches BlendPart.
    skin->DrawBlendedPart(1, 8, 0, 0);
    skin->DrawBlendedPart(1, 8, 0, 256);
    skin->DrawBlendedPart(1, 8, 0, 300);
    skin->DrawBlendedPart(1, 8, 0, 64);
    skin->DrawBlendedPart(3, 8, 0, 64);
    skin->DrawFontPart(SurfacePoint{5, 6}, 0, SurfaceRect{8, 0, 15, 9}, ColorValue(255, 0, 255));
    // The skin has a single font image, so font index 1 is out of range and draws nothing.
    skin->DrawFontPart(SurfacePoint{5, 6}, 1, SurfaceRect{8, 0, 15, 9}, ColorValue(255, 0, 255));
    skin->SetTransparentRegion(otherColor);
    skin->ClearTransparentRegion();
    const std::vector<std::string> expected = {
        "InitBuffer 100x50",
        "CopyWhole (0,0) state1 [0,0,99,49]",
        "CopyPart (10,5) map state2 #0000FFFF [10,5,19,14]",
        "CopyPart (30,30) map state0 #C80000FF [30,30,61,41]",
        "CopyPart (30,30) map state8 #C80000FF [30,30,61,41]",
        "CopyPart (30,30) map state8 #C80000FF [30,30,61,41]",
        "BlendPart (30,30) map state8 state0 #C80000FF [30,30,61,41] 64",
        "CopyColorKeyed (5,6) font [8,0,15,9] #FF00FFFF",
        "SetTransparentRegion map #00FF00FF",
        "ClearTransparentRegion",
    };
    EXPECT_EQ(expected, appearance.calls);
}

TEST(ColorCodedSkinTest, AStateImageOfAnotherSizeIsRefusedAndTheShownSkinStays)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    SkinParts wrong;
    // Exceptions arrive as pointers, and the handler has to call Delete once it has read what it
    // needs.
    try {
        MakeSkin(wrong, 24, 1, skin.get());
        ADD_FAILURE() << "a wider Pressed image was accepted";
    } catch (ColorCodedSkinExceptions::BadInitParams* e) {
        e->Delete();
    }
    // The names come from the first set of bitmaps, so seeing state2 and map in the log shows that
    // the failed Init left the earlier images in place.
    RecordingAppearance appearance;
    Name(appearance, parts);
    skin->SetAppearance(&appearance);
    skin->DrawPart(0, 2);
    EXPECT_EQ("CopyPart (10,5) map state2 #0000FFFF [10,5,19,14]", appearance.calls.back());
    EXPECT_EQ(0, skin->HitTest(SurfacePoint{12, 7}));
}

// The blobs of one item are redrawn, the other item's strip between them is not.
TEST(ColorCodedSkinTest, DrawingAPartCopiesOnlyPixelsOfItsColor)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    SurfaceSkinAppearance appearance(SurfaceSkinAppearance::Normal);
    skin->SetAppearance(&appearance);
    skin->PaintWhole(0);
    // State 5 has red byte 5 and the face below it was painted from state 0, so a red of 5 or 0
    // tells whether a pixel was copied.
    skin->DrawPart(1, 5);
    const DIBSurface& surface = appearance.GetSurface();
    EXPECT_EQ(5, surface.GetPixel(30, 30).red);
    EXPECT_EQ(5, surface.GetPixel(61, 41).red);
    EXPECT_EQ(0, surface.GetPixel(45, 35).red) << "another item inside the rectangle";
    EXPECT_EQ(0, surface.GetPixel(35, 35).red) << "background inside the rectangle";
}

TEST(ColorCodedSkinTest, BlendedPartsOnTheLayeredSurfaceMixTheTwoStates)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    SurfaceSkinAppearance appearance(SurfaceSkinAppearance::Layered);
    skin->SetAppearance(&appearance);
    skin->PaintWhole(0);
    skin->DrawBlendedPart(0, 8, 4, 64);  // 8 × 64/256 + 4 × 192/256 = 5
    EXPECT_EQ(5, appearance.GetSurface().GetPixel(12, 7).red);
    EXPECT_EQ(255, appearance.GetSurface().GetPixel(12, 7).alpha);
    // The results are exactly 4 and then 8, so each blend replaces the pixels from the two state
    // images and does not mix with what the surface already shows.
    skin->DrawBlendedPart(0, 8, 4, 0);
    EXPECT_EQ(4, appearance.GetSurface().GetPixel(12, 7).red);
    skin->DrawBlendedPart(0, 8, 4, 256);
    EXPECT_EQ(8, appearance.GetSurface().GetPixel(12, 7).red);
}

TEST(SurfaceSkinAppearanceTest, TheLayeredTransparentRegionCutsAndSmoothsUnlessIgnored)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    // Out-of-range settings are brought to the nearest limit: a smoothing of 15 becomes 10 and an
    // opacity of 0 becomes 1.
    SurfaceSkinAppearance smoothed(SurfaceSkinAppearance::Layered, false, 15, 0);
    EXPECT_EQ(10, smoothed.GetEdgeSmoothing());
    EXPECT_EQ(1, smoothed.GetOpacity());
    skin->SetAppearance(&smoothed);
    skin->SetTransparentRegion(otherColor);
    skin->PaintWhole(0);
    EXPECT_EQ(0, smoothed.GetSurface().GetPixel(45, 35).alpha);
    // Just above the cut-out the face fades; far from every edge it is whole.
    EXPECT_GT(smoothed.GetSurface().GetPixel(45, 28).alpha, 0);
    // (45, 28) is two rows above the strip, within the smoothing distance of 10. (70, 20) is 20
    // columns from the strip and at least 20 pixels from the map's border, so it stays at 255 even
    // though the window's opacity is 1.
    EXPECT_LT(smoothed.GetSurface().GetPixel(45, 28).alpha, 255);
    EXPECT_EQ(255, smoothed.GetSurface().GetPixel(70, 20).alpha);

    // The second argument makes the appearance ignore the transparent region: no alpha mask is
    // made, and the strip that was cut out above is now opaque.
    SurfaceSkinAppearance ignoring(SurfaceSkinAppearance::Layered, true, 2, 255);
    skin->SetAppearance(&ignoring);
    skin->SetTransparentRegion(otherColor);
    skin->PaintWhole(0);
    EXPECT_EQ(nullptr, ignoring.GetLayeredSurface()->GetAlphaMask());
    EXPECT_EQ(255, ignoring.GetSurface().GetPixel(45, 35).alpha);
}

TEST(SurfaceSkinAppearanceTest, ANormalWindowGetsItsShapeAsRegionRows)
{
    SkinParts parts;
    auto skin = MakeSkin(parts);
    SurfaceSkinAppearance appearance(SurfaceSkinAppearance::Normal);
    skin->SetAppearance(&appearance);
    skin->SetTransparentRegion(absentColor);
    EXPECT_TRUE(appearance.HasRegion());
    // The region holds one rectangle per row and does not merge equal rows, so a map of 50 rows
    // without a cut gives 50 rectangles, row 7 being 0,7,99,7.
    ASSERT_EQ(50u, appearance.GetRegionRects().size()) << "a map without the color keeps every row whole";
    EXPECT_EQ("0,7,99,7", RectText(appearance.GetRegionRects()[7]));
    skin->ClearTransparentRegion();
    EXPECT_FALSE(appearance.HasRegion());
}

}  // namespace
