/*
 * Draws a small synthetic skin onto real windows through the layered and the normal appearance and
 * checks what the system is given: pixels, window size, shape, opacity and style. DrawScene paints
 * the same scene on an appearance under test and on a windowless SurfaceSkinAppearance, whose
 * surface serves as the expected picture. RecordingLayeredAPI copies what is sent to the screen,
 * and HostWindow routes messages to the appearance. Layered updates are posted, so a test must
 * pump messages or call UpdateDisplay before it looks at the recordings. The last part covers
 * WinDIBitmapDC and zoomed faces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "WinTestSupport.h"
#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"
#include "core/ComponentExceptions.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverTestSupport.h"
#include "ui/SkinAppearanceOptions.h"
#include "support/ExpectRaises.h"
#include "win/WinBitmapDC.h"
#include "win/WinLayeredAppearance.h"
#include "win/WinLayeredWindowAPI.h"
#include "win/WinNormalAppearance.h"

namespace {

using namespace WinTest;

const ColorValue cutOut(255, 0, 255);
const ColorValue button(0, 0, 255);
const ColorValue face(255, 255, 255);
const int W = 12;
const int H = 8;

// A 12 × 8 face: the corners and a notch in the bottom row are cut out, a button
// fills (3, 2)-(8, 4).
ColorValue MapPixel(int x, int y)
{
    // Each corner is a 2 × 2 block: (1, 1) is cut out, (2, 1) is not. With the two notch pixels at
    // (5, 7) and (6, 7) that makes 18 cut-out pixels.
    bool corner = (x < 2 || x >= W - 2) && (y < 2 || y >= H - 2);
    if (corner || (y == H - 1 && x >= 5 && x <= 6))
        return cutOut;
    if (x >= 3 && x <= 8 && y >= 2 && y <= 4)
        return button;
    return face;
}

// State images are plain 32-bit pictures whose alpha falls along each row, so
// premultiplication shows; state 2 (pressed) is opaque orange.
std::unique_ptr<ColorCodedSkin> MakeSkin()
{
    // Keep returns plain pointers, which the map and the lists below use. The store therefore goes
    // into the skin together with them.
    std::unique_ptr<CoverTest::BitmapStore> store(new CoverTest::BitmapStore);
    DIBitmap* map = store->Keep(CoverTest::MakeBitmap(W, H, MapPixel));
    std::unique_ptr<ColorCodedSkin::BitmapVector> states(new ColorCodedSkin::BitmapVector);
    for (int state = 0; state < 12; ++state) {
        states->push_back(store->Keep(CoverTest::MakeBitmap(
            W, H,
            [state](int x, int y) {
                if (state == 2)
                    return ColorValue(200, 100, 50, 255);
                // Pixel (2, 1) of state 0 is (20, 20, 240, 215). The values stay within a byte
                // over the whole picture: at x = 11 alpha is 35, and red is at most 121.
                return ColorValue(10 * x + state, 20 * y, 240, 255 - 20 * x);
            },
            32)));
    }
    std::unique_ptr<ColorCodedSkin::BitmapVector> fonts(new ColorCodedSkin::BitmapVector{states->front()});
    // Gives the button color part number 0, which is why DrawPart(0, state) draws the button
    // throughout these tests.
    std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap{{button, 0}, {cutOut, 1}});
    std::unique_ptr<ColorCodedSkin> skin(new ColorCodedSkin);
    skin->Init(std::move(store), map, std::move(states), std::move(fonts), std::move(colors));
    return skin;
}

// Draws the same scene on any appearance: the face, the button pressed.
void DrawScene(ColorCodedSkin& skin, ColorCodedSkinAppearance& appearance, bool cut)
{
    // The appearance has to be in place before the region is set and the skin painted, since both
    // act on it. A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(skin.SetAppearance(&appearance));
    if (cut)
        skin.SetTransparentRegion(cutOut);
    else
        skin.ClearTransparentRegion();
    skin.PaintWhole(0);
    skin.DrawPart(0, 2);
}

std::string Bytes(const DIBSurface& surface)
{
    // Takes whole rows including any padding, so two results can be compared only for surfaces of
    // the same format and size.
    return std::string(reinterpret_cast<const char*>(surface.GetPixels()), surface.GetStride() * surface.GetHeight());
}

// Keeps a copy of the bits of every surface shown, then shows it for real.
class RecordingLayeredAPI : public WinLayeredWindowAPI {
public:
    BOOL UpdateLayeredWindow(HWND window, HDC destination, POINT* destinationPoint, SIZE* size, HDC source,
                             POINT* sourcePoint, COLORREF key, BLENDFUNCTION* blend, DWORD flags) override
    {
        DIBSECTION section = {};
        HGDIOBJ bitmap = GetCurrentObject(source, OBJ_BITMAP);
        // GetObjectA fills a whole DIBSECTION only for a bitmap made as a DIB section. For another
        // bitmap the size differs and nothing is recorded.
        if (GetObjectA(bitmap, sizeof section, &section) == sizeof section) {
            const char* bits = static_cast<const char*>(section.dsBm.bmBits);
            // Copied now because the surface is drawn on again later; a kept pointer would show
            // the newest picture for every update.
            shown.push_back(std::string(bits, size_t(section.dsBm.bmWidthBytes) * section.dsBm.bmHeight));
        }
        opacity = blend->SourceConstantAlpha;
        alphaFormat = blend->AlphaFormat;
        // The parameter hides the field of the same name, so this-> is needed to store it.
        this->flags = flags;
        shownSize = *size;
        lastResult = WinLayeredWindowAPI::UpdateLayeredWindow(window, destination, destinationPoint, size, source,
                                                             sourcePoint, key, blend, flags);
        return lastResult;
    }
    BOOL UpdateLayeredWindowPart(HWND window, POINT* destinationPoint, SIZE* size, HDC source, BLENDFUNCTION* blend,
                                 const RECT& part) override
    {
        // Recorded before the refusal, so a refused part is counted as well.
        parts.push_back(part);
        if (refuseParts)
            return FALSE;
        return WinLayeredWindowAPI::UpdateLayeredWindowPart(window, destinationPoint, size, source, blend, part);
    }
    std::vector<std::string> shown;
    std::vector<RECT> parts;
    bool refuseParts = false;
    // Neither this nor alphaFormat can become -1 from a blend function, whose fields are bytes, so
    // -1 means that no whole update was made.
    int opacity = -1;
    int alphaFormat = -1;
    DWORD flags = 0;
    SIZE shownSize = {0, 0};
    BOOL lastResult = FALSE;
};

// The skin window's part: every message goes to the appearance first.
class HostWindow : public CTovWnd {
public:
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // When the appearance takes the message, its result is the window's answer and CTovWnd
        // never sees it. With no appearance set, the window behaves like a plain CTovWnd.
        if (appearance && appearance->HandleMessage(window, message, wParam, lParam, result)) {
            handled.push_back(message);
            return result;
        }
        return CTovWnd::WindowProc(window, message, wParam, lParam);
    }
    // Not owned: the test sets it, and the appearance must be alive whenever a message arrives.
    WinCCSAppearance* appearance = nullptr;
    std::vector<UINT> handled;
};

int CountQueued(HWND window, UINT message)
{
    int count = 0;
    MSG queued;
    // Counting takes the messages out of the queue without dispatching them, so the appearance
    // does not learn of them and its update stays pending.
    while (PeekMessageA(&queued, window, message, message, PM_REMOVE))
        ++count;
    return count;
}

class WinAppearanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a
        // window. The 300 is the left edge that the first test finds unchanged after the resize.
        if (!CreatePopup(host, 300, 200))
            GTEST_SKIP() << "no display for top-level windows";
        api.Load();
        ASSERT_TRUE(api.IsAvailable());
        skin = MakeSkin();
    }

    SkinAppearanceOptions Options(int smoothing, int opacity, bool ignore = false)
    {
        // The arguments are in a different order from the fields. Fields not listed, such as zoom,
        // keep their defaults.
        return SkinAppearanceOptions{ignore, smoothing, opacity};
    }

    HostWindow host;
    RecordingLayeredAPI api;
    std::unique_ptr<ColorCodedSkin> skin;
};

TEST_F(WinAppearanceTest, TheLayeredWindowIsGivenThePremultipliedSurfaceOnceForManyDrawings)
{
    WinLayeredAppearance appearance(api, host.GetHWnd(), Options(1, 200));
    host.appearance = &appearance;
    EXPECT_TRUE(GetWindowLongA(host.GetHWnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    DrawScene(*skin, appearance, true);
    RECT bounds;
    GetWindowRect(host.GetHWnd(), &bounds);
    EXPECT_EQ(300, bounds.left) << "resized in place";
    EXPECT_EQ(W, bounds.right - bounds.left);
    EXPECT_EQ(H, bounds.bottom - bounds.top);
    EXPECT_TRUE(api.shown.empty()) << "nothing is shown before the update message";
    // Delivers the posted update message. The whole scene, painted face and pressed button, leads
    // to one call with the finished picture.
    Pump();

    SurfaceSkinAppearance expected(SurfaceSkinAppearance::Layered, false, 1, 200);
    DrawScene(*skin, expected, true);
    ASSERT_EQ(1u, api.shown.size());
    EXPECT_EQ(Bytes(expected.GetSurface()), api.shown[0]);
    EXPECT_TRUE(api.lastResult);
    EXPECT_EQ(200, api.opacity);
    EXPECT_EQ(AC_SRC_ALPHA, api.alphaFormat);
    EXPECT_EQ(DWORD(ULW_ALPHA), api.flags);
    EXPECT_EQ(W, api.shownSize.cx);
    // The pressed button is opaque orange under a full mask: stored as it is;
    // a cut-out corner is all zero.
    const DIBSurface& surface = appearance.GetSurface();
    EXPECT_EQ(ColorValue(200, 100, 50, 255), surface.GetPixel(5, 3));
    EXPECT_EQ(ColorValue(0, 0, 0, 0), surface.GetPixel(0, 0));
    // Image pixel (20, 20, 240, 215) at (2, 1), next to a cut-out corner, under the
    // smoothed mask value m: alpha a = m × 215 / 255 and each color c × a / 255.
    unsigned mask = static_cast<const DIBSurface32&>(expected.GetSurface()).GetAlphaMask()->GetValue(2, 1);
    // With a mask of 198, a is 198 × 215 / 255 = 166, and the stored pixel is (13, 13, 156, 166),
    // each division cut to a whole number. (2, 1) lies outside the button, so it still shows state
    // 0.
    unsigned a = mask * 215 / 255;
    EXPECT_EQ(198u, mask);
    EXPECT_EQ(ColorValue(20 * a / 255, 20 * a / 255, 240 * a / 255, a), surface.GetPixel(2, 1));
}

TEST_F(WinAppearanceTest, UpdatesAreCoalescedUntilTheMessageArrives)
{
    WinLayeredAppearance appearance(api, host.GetHWnd(), Options(0, 255));
    host.appearance = &appearance;
    ASSERT_TRUE(skin->SetAppearance(&appearance));
    for (int i = 0; i < 10; ++i)
        skin->DrawPart(0, i % 3);
    EXPECT_TRUE(appearance.IsUpdatePending());
    // The ten drawings posted one message, and counting has removed it unhandled. The appearance
    // still holds the update as pending, so the next drawing posts nothing.
    EXPECT_EQ(1, CountQueued(host.GetHWnd(), WinLayeredAppearance::UpdateMessage));
    skin->DrawPart(0, 1);
    EXPECT_EQ(0, CountQueued(host.GetHWnd(), WinLayeredAppearance::UpdateMessage)) << "still pending";
    // Does the update directly, without a message, and clears the pending mark, so that the
    // following drawing posts again.
    appearance.UpdateDisplay();
    EXPECT_FALSE(appearance.IsUpdatePending());
    skin->DrawPart(0, 1);
    EXPECT_EQ(1, CountQueued(host.GetHWnd(), WinLayeredAppearance::UpdateMessage));
    // The single picture comes from UpdateDisplay; the messages were counted away and never
    // handled.
    EXPECT_EQ(1u, api.shown.size());
}

TEST_F(WinAppearanceTest, OnceTheFaceIsShownAnUpdateSendsOnlyWhatWasDrawn)
{
    if (!api.IsPartAvailable())
        GTEST_SKIP() << "the system sends every update whole";
    WinLayeredAppearance appearance(api, host.GetHWnd(), Options(0, 255));
    host.appearance = &appearance;
    DrawScene(*skin, appearance, true);
    Pump();
    ASSERT_EQ(1u, api.shown.size()) << "the first update sends the whole face";
    EXPECT_TRUE(api.parts.empty());

    SurfaceRect drawn;
    ASSERT_TRUE(skin->GetPartRect(0, drawn));
    skin->DrawPart(0, 1);
    Pump();
    ASSERT_EQ(1u, api.parts.size());
    EXPECT_EQ(1u, api.shown.size());
    const RECT& part = api.parts[0];
    EXPECT_EQ(drawn.left, part.left);
    EXPECT_EQ(drawn.top, part.top);
    // The skin's rectangle includes its last column and row while a RECT ends one past them: a
    // button over (3, 2)-(8, 4) is sent as 3, 2, 9, 5.
    EXPECT_EQ(drawn.right + 1, part.right);
    EXPECT_EQ(drawn.bottom + 1, part.bottom);

    // A part the system refuses goes whole, so the screen never misses a drawing.
    api.refuseParts = true;
    skin->DrawPart(0, 2);
    Pump();
    // The refused attempt is the second entry here. The whole picture that replaces it is the
    // second entry in shown.
    EXPECT_EQ(2u, api.parts.size());
    ASSERT_EQ(2u, api.shown.size());
    EXPECT_EQ(Bytes(appearance.GetSurface()), api.shown.back());
}

TEST_F(WinAppearanceTest, OpacityOutsideTheShownRangeIsHeldToItAndTheStyleIsUndone)
{
    struct Case {
        // Opacity is held to 25 through 255, so -1 is stored as 25 and 300 as 255. The smoothing
        // of 15 given with each case is cut to 10.
        int given;
        int stored;
    } cases[] = {{0, 25}, {-1, 25}, {24, 25}, {25, 25}, {180, 180}, {300, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        {
            WinLayeredAppearance appearance(api, host.GetHWnd(), Options(15, c.given));
            EXPECT_EQ(c.stored, appearance.GetOpacity());
            EXPECT_EQ(10, appearance.GetEdgeSmoothing());
        }
        // Looked at after the inner block, whose end destroyed the appearance and with it took the
        // layered style off the window.
        EXPECT_FALSE(GetWindowLongA(host.GetHWnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    }
}

TEST_F(WinAppearanceTest, TheWindowStaysLayeredUntilItsLastLayeredAppearanceGoes)
{
    // A new face's appearance is made before the old one goes; the old one made the window plain and nothing showed.
    auto layered = [this] { return (GetWindowLongA(host.GetHWnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    std::unique_ptr<WinLayeredAppearance> next;
    {
        WinLayeredAppearance shown(api, host.GetHWnd(), Options(0, 255));
        // Made while the first one still exists. The first goes at the end of this block and must
        // leave the style alone, because this one still needs it.
        next.reset(new WinLayeredAppearance(api, host.GetHWnd(), Options(0, 200)));
    }
    EXPECT_TRUE(layered());
    host.appearance = next.get();
    ASSERT_TRUE(skin->SetAppearance(next.get()));
    skin->DrawPart(0, 1);
    Pump();
    ASSERT_EQ(1u, api.shown.size());
    // The system refuses a layered update for a window without the style, so success here proves
    // more than the style bit alone.
    EXPECT_TRUE(api.lastResult);
    // Skin and window both let go of the appearance before it is destroyed.
    skin->SetAppearance(nullptr);
    host.appearance = nullptr;
    next.reset();
    EXPECT_FALSE(layered());
}

TEST_F(WinAppearanceTest, TheLayeredAppearanceIsChosenWhenTheSystemHasIt)
{
    std::unique_ptr<WinCCSAppearance> layered(WinCCSAppearance::Create(api, host.GetHWnd(), Options(0, 0)));
    EXPECT_NE(nullptr, dynamic_cast<WinLayeredAppearance*>(layered.get()));
    EXPECT_EQ(25, layered->GetOpacity());
    layered.reset();
    // Load is not called on this one, so it counts as unavailable: Create falls back to the normal
    // appearance, and the update call below answers FALSE even with null arguments.
    WinLayeredWindowAPI missing;
    std::unique_ptr<WinCCSAppearance> normal(WinCCSAppearance::Create(missing, host.GetHWnd(), Options(0, 255)));
    EXPECT_NE(nullptr, dynamic_cast<WinNormalAppearance*>(normal.get()));
    EXPECT_FALSE(missing.UpdateLayeredWindow(host.GetHWnd(), nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                             nullptr, 0));
}

TEST_F(WinAppearanceTest, TheNormalWindowRegionIsExactlyTheFaceAndItPaintsTheSurface)
{
    WinNormalAppearance appearance(host.GetHWnd());
    host.appearance = &appearance;
    DrawScene(*skin, appearance, true);
    SurfaceSkinAppearance expected(SurfaceSkinAppearance::Normal);
    DrawScene(*skin, expected, true);
    EXPECT_EQ(Bytes(expected.GetSurface()), Bytes(appearance.GetSurface()));
    EXPECT_EQ(ColorValue(200, 100, 50, 255), appearance.GetSurface().GetPixel(5, 3));

    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // The copy belongs to the test and is deleted at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(host.GetHWnd(), region));
    for (int y = -1; y <= H; ++y)
        for (int x = -1; x <= W; ++x) {
            // The loops go one pixel beyond each edge, so a region that is too large fails as well
            // as one that is too small.
            bool inside = x >= 0 && x < W && y >= 0 && y < H && !(MapPixel(x, y) == cutOut);
            EXPECT_EQ(inside, PtInRegion(region, x, y) != FALSE) << x << "," << y;
        }

    // Drawing invalidates; the paint that follows is the appearance's.
    ShowWindow(host.GetHWnd(), SW_SHOWNOACTIVATE);
    skin->DrawPart(0, 1);
    appearance.UpdateDisplay();
    ShowWindow(host.GetHWnd(), SW_HIDE);
    EXPECT_NE(host.handled.end(), std::find(host.handled.begin(), host.handled.end(), UINT(WM_PAINT)));

    appearance.ClearTransparentRegion();
    EXPECT_FALSE(appearance.HasWindowRegion());
    // A window without a region makes GetWindowRgn answer ERROR, which confirms that the shape was
    // taken off the window and not just forgotten by the appearance.
    EXPECT_EQ(ERROR, GetWindowRgn(host.GetHWnd(), region));
    DeleteObject(region);
}

TEST_F(WinAppearanceTest, AMapWithoutTheRegionColorLeavesTheWholeWindow)
{
    WinNormalAppearance appearance(host.GetHWnd());
    ASSERT_TRUE(skin->SetAppearance(&appearance));
    // The map is a temporary that lives only to the end of this statement; the region is read back
    // from the window after it has gone.
    appearance.SetTransparentRegion(*CoverTest::MakeBitmap(W, H, [](int, int) { return face; }), cutOut);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(host.GetHWnd(), region));
    RECT box;
    GetRgnBox(region, &box);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(W, box.right);
    EXPECT_EQ(H, box.bottom);
    // The bounding box alone would not reveal a hole, so the points inside are tested one by one.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_TRUE(PtInRegion(region, x, y)) << x << "," << y;
    DeleteObject(region);
}

// A window that refuses the region leaves it with the appearance.
class RefusingNormalAppearance : public WinNormalAppearance {
public:
    using WinNormalAppearance::WinNormalAppearance;
    std::vector<HRGN> offered;

protected:
    // Stands in for the call that gives the region to the window. The system takes ownership of a
    // region only when that call succeeds, so after FALSE the appearance still has to delete it.
    BOOL SetWindowRegion(HWND, HRGN region, BOOL) override
    {
        offered.push_back(region);
        return FALSE;
    }
};

TEST_F(WinAppearanceTest, ARegionTheWindowRefusesIsDeleted)
{
    // A refused region stayed allocated: one GDI object lost per cover change.
    RefusingNormalAppearance appearance(host.GetHWnd());
    DrawScene(*skin, appearance, true);
    ASSERT_EQ(1u, appearance.offered.size());
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, GetObjectType(appearance.offered[0]));
    EXPECT_FALSE(appearance.HasWindowRegion());
}

TEST_F(WinAppearanceTest, AMinimizedLayeredWindowIsUpdatedOnlyOnceRestoredAndAtItsOwnSize)
{
    // A minimized window was updated with its icon's rectangle, which shrank the face to it.
    WinLayeredAppearance appearance(api, host.GetHWnd(), Options(0, 255));
    host.appearance = &appearance;
    DrawScene(*skin, appearance, true);
    ShowWindow(host.GetHWnd(), SW_SHOWNOACTIVATE);
    Pump();
    // Forgets the updates made while the window was shown normally, so that what follows counts
    // only those from the minimized state on.
    api.shown.clear();
    ShowWindow(host.GetHWnd(), SW_MINIMIZE);
    skin->DrawPart(0, 1);
    Pump();
    EXPECT_TRUE(api.shown.empty());
    // The drawing reached the surface, but its update is put off and remembered rather than
    // dropped.
    EXPECT_TRUE(appearance.IsUpdateHeldWhileMinimized());

    ShowWindow(host.GetHWnd(), SW_RESTORE);
    // Nothing is drawn after the restore, so the one picture that appears now is the update held
    // back earlier, sent at 12 × 8.
    Pump();
    EXPECT_FALSE(appearance.IsUpdateHeldWhileMinimized());
    ASSERT_EQ(1u, api.shown.size());
    EXPECT_EQ(W, api.shownSize.cx);
    EXPECT_EQ(H, api.shownSize.cy);
    RECT bounds;
    GetWindowRect(host.GetHWnd(), &bounds);
    EXPECT_EQ(W, bounds.right - bounds.left);
    EXPECT_EQ(H, bounds.bottom - bounds.top);
    ShowWindow(host.GetHWnd(), SW_HIDE);
}

TEST(WinDIBitmapDCTest, ASecondCreateIsRefusedAndAFailedOneLeavesNothing)
{
    DIBSurface32 surface;
    WinDIBitmapDC dc(surface);
    HDC screen = GetDC(nullptr);
    // Creates the surface along with the device context, and Release undoes both.
    dc.Create(screen, 4, 3);
    EXPECT_TRUE(dc.IsCreated());
    ASSERT_TRUE(surface.IsCreated());
    EXPECT_EQ(4, surface.GetWidth());
    EXPECT_RAISES(WinBitmapDCExceptions::AlreadyCreated, dc.Create(screen, 4, 3));
    dc.Release();
    EXPECT_FALSE(surface.IsCreated());

    DIBSurface24 plain;
    WinDIBitmapDC refused(plain);
    // A width of 0 makes creation fail. Neither the context nor the surface may be left half made.
    EXPECT_RAISES(WinBitmapDCException, refused.Create(screen, 0, 3));
    EXPECT_FALSE(refused.IsCreated());
    EXPECT_FALSE(plain.IsCreated());
    EXPECT_EQ(nullptr, refused.GetHDC());

    // A surface created elsewhere is not taken over, nor released by the failure.
    plain.Create(2, 2);
    // Here it is the surface that already exists, not the context; the same exception covers both
    // cases. The earlier failure left the object usable for this new attempt.
    EXPECT_RAISES(WinBitmapDCExceptions::AlreadyCreated, refused.Create(screen, 2, 2));
    EXPECT_FALSE(refused.IsCreated());
    EXPECT_TRUE(plain.IsCreated());
    ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

TEST_F(WinAppearanceTest, AZoomedLayeredWindowShowsTheFaceScaledAtItsSize)
{
    SkinAppearanceOptions options = Options(1, 255);
    // In percent, so the 12 × 8 face becomes 24 × 16, both as a window and as a surface.
    options.zoom = 200;
    WinLayeredAppearance appearance(api, host.GetHWnd(), options);
    host.appearance = &appearance;
    DrawScene(*skin, appearance, true);
    RECT bounds;
    GetWindowRect(host.GetHWnd(), &bounds);
    EXPECT_EQ(2 * W, bounds.right - bounds.left);
    EXPECT_EQ(2 * H, bounds.bottom - bounds.top);
    Pump();
    ASSERT_FALSE(api.shown.empty());
    EXPECT_EQ(2 * W, api.shownSize.cx);
    EXPECT_EQ(2 * H, api.shownSize.cy);

    SurfaceSkinAppearance plain(SurfaceSkinAppearance::Layered, false, 1, 255);
    DrawScene(*skin, plain, true);
    const DIBSurface& shown = appearance.GetSurface();
    for (int y = 0; y < 2 * H; ++y)
        for (int x = 0; x < 2 * W; ++x)
            ASSERT_EQ(plain.GetSurface().GetPixel(x / 2, y / 2), shown.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(Bytes(shown), api.shown.back());
}

TEST_F(WinAppearanceTest, AZoomedNormalWindowHasTheScaledShape)
{
    WinNormalAppearance appearance(host.GetHWnd(), 150);
    host.appearance = &appearance;
    DrawScene(*skin, appearance, true);
    RECT bounds;
    GetWindowRect(host.GetHWnd(), &bounds);
    // 12 × 150 / 100 = 18 wide and 8 × 150 / 100 = 12 high.
    EXPECT_EQ(18, bounds.right - bounds.left);
    EXPECT_EQ(12, bounds.bottom - bounds.top);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(host.GetHWnd(), region));
    for (int y = -1; y <= 12; ++y)
        for (int x = -1; x <= 18; ++x) {
            // Maps a window pixel back to the face, rounding down: columns 0, 1, 2 and 3 come from
            // 0, 0, 1 and 2. The two cut-out corner columns therefore cover three window columns.
            // The range checks come first, so coordinates outside the window never reach MapPixel.
            bool inside = x >= 0 && x < 18 && y >= 0 && y < 12 && !(MapPixel(x * 100 / 150, y * 100 / 150) == cutOut);
            EXPECT_EQ(inside, PtInRegion(region, x, y) != FALSE) << x << "," << y;
        }
    DeleteObject(region);
}

}  // namespace
