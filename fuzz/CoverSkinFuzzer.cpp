// A downloaded cover's definition decides how its images are cut up and drawn:
// font cell sizes, spacing, hover steps, the display and the transparent region.
// Each input is a "CoverDef.xml" for a folder of fixed images (a generated
// sample cover and a few odd bitmaps); a parsed one is built into a skin that
// is hit-tested everywhere and drawn in every state on both appearances. Only
// the program's own exceptions may refuse it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "SampleCover.h"
#include "CoverTestSupport.h"
#include "core/CoverZoom.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SkinDisplayText.h"
#include "cover/SurfaceSkinAppearance.h"
#include "cover/WindowState.h"

namespace {

std::string coverFolder;

// The sample cover is 120 × 180; the odd ones differ in size or depth.
void WriteCoverFolder()
{
    FuzzScratchFile base("cover");
    coverFolder = base.GetPath();
    SampleCover::Write(coverFolder, 120, 180);
    auto stripes = [](int x, int y) { return ColorValue((unsigned char)(x * 40), (unsigned char)(y * 40), 255); };
    CoverTest::WriteBmp(CombinePath(coverFolder, "tiny.bmp"), 1, 1, stripes);
    CoverTest::WriteBmp(CombinePath(coverFolder, "wide.bmp"), 300, 2, stripes, 32);
    CoverTest::WriteBmp(CombinePath(coverFolder, "tall.bmp"), 2, 300, stripes);
    CoverTest::WriteBmp(CombinePath(coverFolder, "same-size-32.bmp"), 120, 180, stripes, 32);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(coverFolder, ignored);
    });
}

void Exercise(ColorCodedSkin& skin, const CoverMainWindowInfo& window, SurfaceSkinAppearance& appearance)
{
    FUZZ_CHECK(skin.SetAppearance(&appearance));
    int transparent = window.GetTransparentRegionIndex();
    if (transparent >= 0)
        skin.SetTransparentRegion(window.GetMapItem(transparent)->color);
    for (int state = 0; state < WindowState::Count; ++state)
        skin.PaintWhole(state);
    int steps = window.GetHottingSteps();
    for (int index = -1; index <= window.GetMapItemCount(); ++index) {
        skin.DrawPart(index, WindowState::BackgroundActive);
        skin.DrawPart(index, WindowState::Count - 1);
        skin.DrawBlendedPart(index, WindowState::HotActive, WindowState::BackgroundActive, unsigned(256 / steps));
        skin.DrawBlendedPart(index, WindowState::BackgroundActive, WindowState::HotActive, 300);
    }
    const CoverFontInfo& font = *window.GetFontInfo();
    int display = window.GetDisplayInfo()->GetMapIndex();
    FUZZ_CHECK(SkinDisplayText::CountDigits(skin, display, font) >= 0);
    SkinDisplayText::Draw(skin, display, font, "-0123456789ABCDEFabcdef.x-0123456789", true);
    SkinDisplayText::Draw(skin, display, font, "", false);
    skin.ClearTransparentRegion();
    skin.SetAppearance(nullptr);
}

void BuildAndDraw(const CoverMainWindowInfo& window)
{
    std::unique_ptr<ColorCodedSkin> skin;
    if (!FuzzRead([&] { skin = CoverSkinBuilder::Build(coverFolder, window); }))
        return;
    FUZZ_CHECK(skin != nullptr);
    int width = skin->GetWidth();
    int height = skin->GetHeight();
    FUZZ_CHECK(width >= 1 && height >= 1);
    for (int y = -1; y <= height; ++y) {
        for (int x = -1; x <= width; ++x) {
            int hit = skin->HitTest(SurfacePoint{x, y});
            FUZZ_CHECK(hit >= -1 && hit < window.GetMapItemCount());
            if (x < 0 || y < 0 || x == width || y == height)
                FUZZ_CHECK(hit == -1);
        }
    }
    for (int index = 0; index < window.GetMapItemCount(); ++index) {
        SurfaceRect rect;
        // A color the map does not use gives a part without pixels, all -1.
        if (!skin->GetPartRect(index, rect) || rect.left < 0)
            continue;
        FUZZ_CHECK(rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom && rect.right < width &&
                   rect.bottom < height);
    }
    SurfaceSkinAppearance layered(SurfaceSkinAppearance::Layered, false, window.GetEdgeSmoothing(), 200);
    Exercise(*skin, window, layered);
    SurfaceSkinAppearance normal(SurfaceSkinAppearance::Normal);
    Exercise(*skin, window, normal);
    // A zoom picked by the cover's size, so every step meets odd sizes and edges.
    int zoom = CoverZoom::Steps[(width + height) % CoverZoom::StepCount];
    SurfaceSkinAppearance zoomedLayered(SurfaceSkinAppearance::Layered, false, window.GetEdgeSmoothing(), 255, zoom);
    Exercise(*skin, window, zoomedLayered);
    FUZZ_CHECK(zoomedLayered.GetSurface().GetWidth() == CoverZoom::WindowLength(width, zoom));
    SurfaceSkinAppearance zoomedNormal(SurfaceSkinAppearance::Normal, false, 0, 255, zoom);
    Exercise(*skin, window, zoomedNormal);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteCoverFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CoverDefParser parser;
    if (!FuzzRead([&] { parser.ParseBuffer(data, unsigned(size)); }))
        return 0;
    std::unique_ptr<CoverDef> def(parser.DetachCoverDef());
    for (int i = 0; i < def->GetCoverCount(); ++i)
        BuildAndDraw(*def->GetCoverInfo(i)->GetMainWindowInfo());
    return 0;
}
