// A skin shown at a zoom: the window's surface is the cover's scaled, in both
// appearances, and stays so as parts are redrawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoverTestSupport.h"
#include "SampleCover.h"
#include "bitmap/DIBSurface.h"
#include "bitmap/SurfaceScaler.h"
#include "core/CoverZoom.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/WindowState.h"
#include "cover/SkinDisplayText.h"
#include "cover/SurfaceSkinAppearance.h"

namespace {

// Writes and parses the sample cover anew for each test. The tests then build skins from it, run
// the same drawing on each and compare the resulting surfaces.
class ZoomedAppearanceTest : public testing::Test {
protected:
    ZoomedAppearanceTest()
    {
        folder = CoverTest::MakeScratchFolder("zoomed-cover");
        CoverDefParser parser;
        parser.Parse(SampleCover::Write(folder, 150, 230).c_str());
        // Takes the definition out of the parser, which ends with the constructor, so the
        // references handed out by Window stay valid for the whole test.
        def = parser.DetachCoverDef();
    }

    const CoverMainWindowInfo& Window() const { return *def->GetCoverInfo(0)->GetMainWindowInfo(); }

    // The sample face as the main window draws it: the whole face, one button
    // pressed and one half hot, and a number on the display.
    void Draw(ColorCodedSkin& skin, SurfaceSkinAppearance& appearance)
    {
        // A failed assertion returns from Draw only, not from the test that called it. The macro
        // also needs a function returning void.
        ASSERT_TRUE(skin.SetAppearance(&appearance));
        skin.SetTransparentRegion(Window().GetMapItem(Window().GetTransparentRegionIndex())->color);
        skin.PaintWhole(WindowState::BackgroundActive);
        skin.DrawPart(Window().GetButtonInfo(7)->GetMapIndex(), WindowState::Pressed);
        skin.DrawBlendedPart(Window().GetButtonInfo(3)->GetMapIndex(), WindowState::HotActive,
                             WindowState::BackgroundActive, 128);
        SkinDisplayText::Draw(skin, Window().GetDisplayInfo()->GetMapIndex(), *Window().GetFontInfo(), "-12.5",
                              true);
    }

    // Reads the images from the folder again, giving each call a separate skin. A test can thus
    // draw at two zooms without the skins sharing state.
    std::unique_ptr<ColorCodedSkin> Build() const
    {
        return CoverSkinBuilder::Build(folder, Window());
    }

    // Four bytes a pixel, row by row, alpha included, so a difference in transparency alone also
    // counts. The size isn't part of the string, so surfaces of unlike shape need a check of their
    // own.
    static std::string Pixels(const DIBSurface& surface)
    {
        std::string bytes;
        for (int y = 0; y < surface.GetHeight(); ++y)
            for (int x = 0; x < surface.GetWidth(); ++x) {
                ColorValue c = surface.GetPixel(x, y);
                bytes += std::string{char(c.blue), char(c.green), char(c.red), char(c.alpha)};
            }
        return bytes;
    }

    std::string folder;
    std::unique_ptr<CoverDef> def;
};

// At 200 the window pixels 2x and 2x + 1 both show cover pixel x, so halving the coordinates finds
// the source. Both kinds of appearance have to agree with this.
TEST_F(ZoomedAppearanceTest, TwoHundredPercentIsTheFaceWithEveryPixelDoubled)
{
    for (auto kind : {SurfaceSkinAppearance::Layered, SurfaceSkinAppearance::Normal}) {
        SCOPED_TRACE(kind == SurfaceSkinAppearance::Layered ? "layered" : "normal");
        auto skin = Build();
        SurfaceSkinAppearance plain(kind, false, 2, 255, 100);
        Draw(*skin, plain);
        auto zoomedSkin = Build();
        SurfaceSkinAppearance zoomed(kind, false, 2, 255, 200);
        Draw(*zoomedSkin, zoomed);

        const DIBSurface& face = plain.GetSurface();
        const DIBSurface& shown = zoomed.GetSurface();
        // The sizes are asserted first because the loop reads the face at half of each window
        // coordinate, which is within it only if they match.
        ASSERT_EQ(2 * face.GetWidth(), shown.GetWidth());
        ASSERT_EQ(2 * face.GetHeight(), shown.GetHeight());
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                ASSERT_EQ(face.GetPixel(x / 2, y / 2), shown.GetPixel(x, y)) << x << "," << y;
        EXPECT_EQ(Pixels(face), Pixels(zoomed.GetCoverSurface())) << "the skin draws at the cover's size";
    }
}

// Draw scales the face and then its redrawn parts, which could leave seams where a part's edge
// falls inside a window pixel. At 125, for instance, four cover pixels become five. The expected
// picture is the finished cover surface scaled once in full.
TEST_F(ZoomedAppearanceTest, PartsRedrawnAtAnyZoomLeaveTheFaceAWholeRescaleWouldGive)
{
    for (int zoom : {125, 150, 175, 250, 300}) {
        SCOPED_TRACE(zoom);
        auto skin = Build();
        SurfaceSkinAppearance zoomed(SurfaceSkinAppearance::Layered, false, 1, 255, zoom);
        Draw(*skin, zoomed);
        const DIBSurface& cover = zoomed.GetCoverSurface();
        ASSERT_EQ(CoverZoom::WindowLength(cover.GetWidth(), zoom), zoomed.GetSurface().GetWidth());
        ASSERT_EQ(CoverZoom::WindowLength(cover.GetHeight(), zoom), zoomed.GetSurface().GetHeight());

        SurfaceSkinAppearance reference(SurfaceSkinAppearance::Layered, false, 1, 255, zoom);
        // Nothing is drawn into this appearance; it only supplies a surface of the right size for
        // the full rescale.
        reference.InitBuffer(cover.GetWidth(), cover.GetHeight());
        // GetSurface gives a const reference, but the appearance itself isn't const, so writing
        // through the cast is allowed.
        DIBSurface& whole = const_cast<DIBSurface&>(reference.GetSurface());
        SurfaceScaler::ScalePortable(cover, whole, zoom,
                                     SurfaceRect{0, 0, whole.GetWidth() - 1, whole.GetHeight() - 1});
        EXPECT_EQ(Pixels(whole), Pixels(zoomed.GetSurface()));
    }
}

// Compares two answers for each window pixel: whether the region's rectangles cover it, and
// whether a hit test at the matching cover point finds anything but the cut-out. If they differed,
// a visible edge could ignore the mouse or a cut pixel could react to it.
TEST_F(ZoomedAppearanceTest, TheShapeOfANormalWindowCutsWhereHitTestsStop)
{
    for (int zoom : {125, 150, 200}) {
        SCOPED_TRACE(zoom);
        auto skin = Build();
        SurfaceSkinAppearance zoomed(SurfaceSkinAppearance::Normal, false, 0, 255, zoom);
        Draw(*skin, zoomed);
        int cut = Window().GetTransparentRegionIndex();
        const DIBSurface& shown = zoomed.GetSurface();
        // One character for each window pixel, '.' for outside. Filling it from the rectangles
        // also shows an overlap, since a pixel may turn to '#' only once.
        std::string inside(size_t(shown.GetWidth()) * shown.GetHeight(), '.');
        for (const SurfaceRect& rect : zoomed.GetRegionRects())
            for (int y = rect.top; y <= rect.bottom; ++y)
                for (int x = rect.left; x <= rect.right; ++x) {
                    ASSERT_EQ('.', inside[size_t(y) * shown.GetWidth() + x]) << "rectangles overlap at " << x;
                    inside[size_t(y) * shown.GetWidth() + x] = '#';
                }
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x) {
                // The window pixel is converted back to cover coordinates first, because the skin
                // knows only the cover's own size.
                bool face = skin->HitTest(SurfacePoint{CoverZoom::ToCover(x, zoom), CoverZoom::ToCover(y, zoom)}) != cut;
                ASSERT_EQ(face ? '#' : '.', inside[size_t(y) * shown.GetWidth() + x]) << x << "," << y;
            }
    }
}

}  // namespace
