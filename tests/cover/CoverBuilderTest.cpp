/*
 * Checks the path from a cover definition on disk to a usable skin: the definition is parsed,
 * CoverSkinBuilder loads the images it names from the cover's folder, and the skin is then
 * hit-tested and painted. The cases run from a complete sample cover through shared, missing and
 * undrawable images to the covers in the source tree. Each failure case spoils one image and
 * expects the exception that belongs to it. The window information is borrowed from the parsed
 * definition, so each test keeps that definition while it uses the window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CoverTestSupport.h"
#include "SampleCover.h"
#include "bitmap/DIBSurface32.h"
#include "core/ComponentExceptions.h"
#include "core/FileException.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverListManager.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SkinDisplayText.h"
#include "cover/SurfaceSkinAppearance.h"

namespace {

// Detaching takes the definition out of the parser, so the result outlives the local parser and
// belongs to the caller.
std::unique_ptr<CoverDef> ParseFile(const std::string& path)
{
    CoverDefParser parser;
    parser.Parse(path.c_str());
    return std::unique_ptr<CoverDef>(parser.DetachCoverDef());
}

// Gives the main window of the first cover only. The reference points into def, so def has to
// outlive it.
const CoverMainWindowInfo& Main(const CoverDef& def)
{
    return *def.GetCoverInfo(0)->GetMainWindowInfo();
}

TEST(CoverSkinBuilderTest, ASampleCoverBuildsPaintsAndHitTests)
{
    std::string folder = CoverTest::MakeScratchFolder("sample-cover");
    std::string path = SampleCover::Write(folder, 200, 300);
    auto def = ParseFile(path);
    const CoverMainWindowInfo& window = Main(*def);
    // Build returns a plain pointer that the caller owns, hence the immediate wrapping.
    std::unique_ptr<ColorCodedSkin> skin(CoverSkinBuilder::Build(folder, window));
    EXPECT_EQ(200, skin->GetWidth());
    EXPECT_EQ(300, skin->GetHeight());
    // The transparent region is an ordinary map item to the hit test, so the cut-out corner
    // returns that item's index and not -1.
    EXPECT_EQ(window.GetTransparentRegionIndex(), skin->HitTest(SurfacePoint{0, 0})) << "the cut-out corner";

    SurfaceRect display;
    ASSERT_TRUE(skin->GetPartRect(window.GetDisplayInfo()->GetMapIndex(), display));
    EXPECT_EQ(window.GetDisplayInfo()->GetMapIndex(), skin->HitTest(SurfacePoint{display.left, display.top}));
    EXPECT_GT(SkinDisplayText::CountDigits(*skin, window.GetDisplayInfo()->GetMapIndex(), *window.GetFontInfo()), 8);

    // Every button is found at the center of its rectangle.
    for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
        const CoverButtonInfo* button = window.GetButtonInfo(number);
        if (!button)
            continue;
        SCOPED_TRACE(number);
        SurfaceRect rect;
        ASSERT_TRUE(skin->GetPartRect(button->GetMapIndex(), rect));
        // Edges are inclusive and the midpoint is rounded down. The center works here because the
        // sample's buttons are filled there; the test over the shipped covers cannot count on
        // that.
        int hit = skin->HitTest(SurfacePoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        EXPECT_EQ(number, window.FindButtonNumber(hit));
    }

    SurfaceSkinAppearance appearance(SurfaceSkinAppearance::Layered, false, window.GetEdgeSmoothing());
    ASSERT_TRUE(skin->SetAppearance(&appearance));
    // The cover stores the region as a map item index while the skin wants a color, so the index
    // is looked up first.
    skin->SetTransparentRegion(window.GetMapItem(window.GetTransparentRegionIndex())->color);
    skin->PaintWhole(0);
    EXPECT_EQ(0, appearance.GetSurface().GetPixel(0, 0).alpha);
    // (100, 150) is the middle of the 200 × 300 face, far from the cut corner, so smoothing does
    // not reach it.
    EXPECT_EQ(255, appearance.GetSurface().GetPixel(100, 150).alpha);
}

TEST(CoverSkinBuilderTest, StatesNamingTheSameFileShareOneBitmap)
{
    std::string folder = CoverTest::MakeScratchFolder("builder-shared");
    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    CoverTest::WriteBmp(CombinePath(folder, "map.bmp"), 4, 3, flat);
    CoverTest::WriteBmp(CombinePath(folder, "bg.bmp"), 4, 3, flat);
    CoverTest::WriteBmp(CombinePath(folder, "font.bmp"), 8, 3, flat);
    std::string path = CombinePath(folder, "CoverDef.xml");
    // Two items of one color: only the later can be hit.
    CoverTest::WriteTextFile(path, CoverTest::MinimalCoverDef("<map><mapItem id=\"later\" color=\"#0000FF\"/></map>"));
    auto def = ParseFile(path);
    std::unique_ptr<ColorCodedSkin> skin(CoverSkinBuilder::Build(folder, Main(*def)));
    // Comparing pointers, not pixels, is what shows that the states hold one and the same bitmap.
    for (int state = 1; state < 12; ++state)
        EXPECT_EQ(skin->GetStateBitmap(0), skin->GetStateBitmap(state));
    // The item added last has index 1 and takes over the color. The earlier one, index 0, then has
    // no part at all, so GetPartRect returns false for it instead of giving a rectangle of -1.
    EXPECT_EQ(1, skin->HitTest(SurfacePoint{1, 1}));
    SurfaceRect rect;
    EXPECT_FALSE(skin->GetPartRect(0, rect)) << "the earlier item has no part";
}

TEST(CoverSkinBuilderTest, BadImagesPassTheirExceptionOn)
{
    std::string folder = CoverTest::MakeScratchFolder("builder-bad");
    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    CoverTest::WriteBmp(CombinePath(folder, "map.bmp"), 4, 3, flat);
    CoverTest::WriteBmp(CombinePath(folder, "font.bmp"), 8, 3, flat);
    std::string path = CombinePath(folder, "CoverDef.xml");
    CoverTest::WriteTextFile(path, CoverTest::MinimalCoverDef());
    auto def = ParseFile(path);
    // The map and the font are already on disk, so the background is the only file that can be
    // missing.
    try {
        CoverSkinBuilder::Build(folder, Main(*def));
        ADD_FAILURE() << "built without a background image";
    } catch (FileException* e) {
        e->Delete();
    }
    // The file now loads, but it is 5 pixels wide against a map of 4, so the refusal comes from
    // the skin's own size check. The same parsed definition serves both attempts, because Build
    // reads the images each time it is called.
    CoverTest::WriteBmp(CombinePath(folder, "bg.bmp"), 5, 3, flat);
    try {
        CoverSkinBuilder::Build(folder, Main(*def));
        ADD_FAILURE() << "built with a background wider than the map";
    } catch (ColorCodedSkinExceptions::BadInitParams* e) {
        e->Delete();
    }
}

// A map (or any image of the cover) of a depth or compression the reader cannot
// draw was taken: the face had no buttons, no display and no cut-out corners.
TEST(CoverSkinBuilderTest, AnImageTheReaderCannotDrawIsRefusedAsAnUnsupportedBitmap)
{
    // The offsets point into a BMP file: the bits per pixel start at byte 28 and the compression
    // at byte 30. Changing the low byte is enough, since both values are little-endian and small.
    const struct {
        const char* what;
        size_t offset;
        unsigned char value;
    } spoils[] = {{"15 bits per pixel", 28, 15}, {"13 bits per pixel", 28, 13}, {"compression 4", 30, 4},
                  {"compression 99", 30, 99}};
    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    // Three images times four faults give twelve runs. Each run spoils one file and leaves the
    // other two good, so the file name in the exception has to be that of the spoiled one.
    for (const char* image : {"map.bmp", "bg.bmp", "font.bmp"}) {
        for (const auto& spoil : spoils) {
            SCOPED_TRACE(std::string(image) + ", " + spoil.what);
            std::string folder = CoverTest::MakeScratchFolder("builder-undrawable");
            for (const char* name : {"map.bmp", "bg.bmp", "font.bmp"}) {
                // The font image is 8 pixels wide; the map and the background share 4 × 3, so no
                // size mismatch can hide the format fault.
                std::string bytes = CoverTest::MakeBmpFile(name[0] == 'f' ? 8 : 4, 3, flat);
                if (std::string(name) == image)
                    bytes[spoil.offset] = static_cast<char>(spoil.value);
                CoverTest::WriteTextFile(CombinePath(folder, name), bytes);
            }
            std::string path = CombinePath(folder, "CoverDef.xml");
            CoverTest::WriteTextFile(path, CoverTest::MinimalCoverDef());
            auto def = ParseFile(path);
            try {
                CoverSkinBuilder::Build(folder, Main(*def));
                ADD_FAILURE() << "built";
            } catch (DIBFileLoaderExceptions::UnknownFileFormat* e) {
                EXPECT_EQ(CombinePath(folder, image), e->GetFileName());
                e->Delete();
            }
        }
    }
}

}  // namespace

namespace {

// Runs against real cover files, which are found through an environment variable; when it is unset
// or empty the test is skipped and does not fail.
TEST(ShippedCoversTest, EveryShippedCoverIsListedBuildsAndFindsEachButton)
{
    const char* source = std::getenv("VEMORA_SOURCE_DIR");
    if (!source || !*source)
        GTEST_SKIP() << "VEMORA_SOURCE_DIR is not set";
    CoverListManager list;
    list.Load(CombinePath(source, "Covers"));
    // Without this an empty or wrong folder would pass, as the loops below would have nothing to
    // check.
    ASSERT_GE(list.GetCount(), 1);
    for (int i = 0; i < list.GetCount(); ++i) {
        const CoverListItem* item = list.GetItem(i);
        SCOPED_TRACE(item->GetPath());
        EXPECT_FALSE(item->GetTitle().empty());
        auto def = ParseFile(item->GetPath());
        for (int coverNo = 0; coverNo < def->GetCoverCount(); ++coverNo) {
            const CoverMainWindowInfo& window = *def->GetCoverInfo(coverNo)->GetMainWindowInfo();
            // Image paths in a definition are relative to its own folder, so that folder is taken
            // from the path of the listed item.
            std::unique_ptr<ColorCodedSkin> skin(CoverSkinBuilder::Build(GetDirectoryPart(item->GetPath()), window));
            EXPECT_GT(SkinDisplayText::CountDigits(*skin, window.GetDisplayInfo()->GetMapIndex(),
                                                   *window.GetFontInfo()),
                      0);
            for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
                const CoverButtonInfo* button = window.GetButtonInfo(number);
                if (!button)
                    continue;
                SCOPED_TRACE(number);
                SurfaceRect rect;
                ASSERT_TRUE(skin->GetPartRect(button->GetMapIndex(), rect));
                // A color that is absent from the map still yields true from GetPartRect, with
                // edges of -1, so the return value alone would not notice it.
                ASSERT_GE(rect.left, 0) << "the button's color is nowhere in the map";
                // Some pixel of the button hit-tests to it (its center may be a label).
                bool found = false;
                // The rectangle can also hold pixels of other items, so it is searched row by row
                // until one pixel leads back to this button. Two buttons on one map item would
                // fail here for the one that FindButtonNumber does not return.
                for (int y = rect.top; y <= rect.bottom && !found; ++y) {
                    for (int x = rect.left; x <= rect.right && !found; ++x)
                        found = window.FindButtonNumber(skin->HitTest(SurfacePoint{x, y})) == number;
                }
                EXPECT_TRUE(found);
            }
        }
    }
}

}  // namespace
