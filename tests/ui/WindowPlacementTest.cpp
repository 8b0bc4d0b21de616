/*
 * Checks the arithmetic that puts windows back on the screen, using plain rectangles and no real
 * monitors. The placement functions take a wanted position or rectangle together with work areas
 * or screens and return the corrected left-top point. Most tests are tables whose rows name the
 * situation in a failure message. Rows at INT_MIN and INT_MAX check that sums beyond the range of
 * an int do not wrap. The last two tests check what MonitorFallback answers for a single primary
 * screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/MonitorFallback.h"
#include "ui/VisibleFace.h"
#include "ui/WindowPlacement.h"

namespace {

using namespace WindowPlacement;

// Two monitors side by side; the left one has a task bar of 40 pixels at its bottom.
const SurfaceRect leftArea{0, 0, 1280, 984};
// Begins at x = 1280, where the left area ends; the right and bottom values lie just outside a
// rectangle.
const SurfaceRect rightArea{1280, 0, 2304, 768};

// Puts both coordinates into one string, so one comparison covers them and a failure shows the
// whole point.
std::string Text(const SurfacePoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

TEST(WindowPlacementTest, ADraggedWindowKeepsAStripInsideTheNearestWorkArea)
{
    const std::vector<SurfaceRect> both{leftArea, rightArea};
    const int w = 200;
    const int h = 300;
    // The margin is 32 pixels. At the left and top the window's far edge comes back to 32: x = 32
    // - 200 = -168 and y = 32 - 300 = -268. At the right and bottom its near edge comes back to
    // the last pixel before the margin: 2304 - 32 - 1 = 2271 and 768 - 32 - 1 = 735.
    struct Case {
        const char* sentence;
        SurfacePoint requested;
        // The area to come back to, chosen by the caller; null means that there is none.
        const SurfaceRect* nearest;
        const char* expected;
    } cases[] = {
        {"inside the left monitor it stays", {100, 100}, &leftArea, "100,100"},
        {"on the second monitor it stays", {1500, 100}, &rightArea, "1500,100"},
        {"33 pixels left of the first margin it still meets it", {-167, 100}, &leftArea, "-167,100"},
        {"wholly left of the margin its right edge comes back to it", {-169, 100}, &leftArea, "-168,100"},
        {"below the margin its top comes back to the last row", {100, 960}, &leftArea, "100,951"},
        {"above the margin its bottom comes back to it", {100, -500}, &leftArea, "100,-268"},
        {"past the right monitor it comes back to its last column", {2300, 100}, &rightArea, "2271,100"},
        {"past a corner both axes come back", {3000, 2000}, &rightArea, "2271,735"},
        {"without a nearest monitor the request stands", {5000, 5000}, nullptr, "5000,5000"},
        {"a far right settings value does not wrap", {INT_MAX, 100}, &rightArea, "2271,100"},
        {"a far left settings value does not wrap", {INT_MIN, INT_MIN}, &leftArea, "-168,-268"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(c.expected, Text(KeepReachable(c.requested, w, h, both, c.nearest)));
    }
}

TEST(WindowPlacementTest, WithoutMonitorsOrWithExtremeAreasTheResultStaysAnInt)
{
    // With no work areas and no nearest one there is nothing to come back to, so even a negative
    // place is kept.
    EXPECT_EQ("-40,-40", Text(KeepReachable(SurfacePoint{-40, -40}, 10, 10, {}, nullptr)));
    // x + width overflows an int here: taken as a sum that wrapped below the left
    // edge, the window would jump to the far left instead of coming back.
    EXPECT_EQ("1247,100", Text(KeepReachable(SurfacePoint{INT_MAX - 10, 100}, 100, 100, {}, &leftArea)));
    const SurfaceRect farLeft{INT_MIN, 0, INT_MIN + 200, 500};
    // Both the position and the width are at the upper limit while the area is at the lower one;
    // the expected x is again right edge - 32 - 1.
    EXPECT_EQ(INT_MIN + 200 - 32 - 1, KeepReachable(SurfacePoint{INT_MAX, 10}, INT_MAX, 100, {}, &farLeft).x);
    // Work areas narrower than the two margins meet nothing, so the nearest decides.
    const SurfaceRect narrow{0, 0, 60, 60};
    // With 32 pixels off each side, a width of 60 leaves nothing. The place still comes from the
    // right and bottom rule: 60 - 32 - 1 = 27.
    EXPECT_EQ("27,27", Text(KeepReachable(SurfacePoint{100, 100}, 10, 10, {narrow}, &narrow)));
}

TEST(WindowPlacementTest, ADialogIsPulledInsideItsWorkArea)
{
    // The whole window has to fit, so a window 100 high goes to 984 - 100 = 884 and one 200 wide
    // to 1280 - 200 = 1080. If it is larger than the area, the left and top edges win and the rest
    // hangs over.
    struct Case {
        const char* sentence;
        SurfaceRect window;
        const char* expected;
    } cases[] = {
        {"inside it stays", {100, 100, 300, 200}, "100,100"},
        {"below it moves up", {100, 900, 300, 1000}, "100,884"},
        {"right of it moves left", {1200, 100, 1400, 200}, "1080,100"},
        {"above and left it moves down and right", {-50, -20, 150, 80}, "0,0"},
        {"larger than the area it ends at the area's left-top", {300, 300, 2000, 1500}, "0,0"},
        {"far out settings values do not wrap", {INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX}, "1180,884"},
        {"far out to the other side", {INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 100}, "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(c.expected, Text(KeepInside(c.window, leftArea)));
    }
}

TEST(WindowPlacementTest, CentringTakesIntegerHalves)
{
    // 1280 / 2 - 200 / 2 = 540 and 984 / 2 - 300 / 2 = 342.
    EXPECT_EQ("540,342", Text(CenterOn(leftArea, 200, 300)));
    EXPECT_EQ("49,49", Text(CenterOn(SurfaceRect{0, 0, 101, 101}, 3, 3)));
    // An empty area still has a center, here 0,0, and the window is placed around it.
    EXPECT_EQ("-100,-150", Text(CenterOn(SurfaceRect{0, 0, 0, 0}, 200, 300)));
    // This area is 4294967295 wide, more than an int holds. Half of that, 2147483647, added to
    // INT_MIN gives -1, and half the window's width takes it to -2.
    SurfacePoint p = CenterOn(SurfaceRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 2, 2);
    EXPECT_EQ("-2,-2", Text(p));
}

TEST(VisibleFaceTest, AFaceOffEveryWorkAreaComesBackWholeIntoTheNearestOne)
{
    // A window whose wide transparent margin kept a strip on screen left its face out of sight.
    const std::vector<SurfaceRect> areas{{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
    // The face is the part of the window to be seen. Its position decides, but the result is where
    // the window goes, so both must move by the same distance.
    struct Row {
        const char* what;
        SurfacePoint window;
        SurfaceRect face;
        SurfacePoint expected;
    };
    // In the second row the face is 200 wide and goes to 2560 - 200 = 2360. It lies 100 to the
    // right of the window's edge, so the window goes to 2260. In the third row 40 pixels of the
    // face are on the area, which is enough to leave it there.
    const Row rows[] = {
        {"a face on a work area stays", {100, 100}, {150, 150, 350, 450}, {100, 100}},
        {"a face far right of the monitors", {5000, 200}, {5100, 300, 5300, 600}, {2260, 200}},
        {"a face only a margin strip from the area", {-260, 100}, {-10, 150, 40, 450}, {-260, 100}},
        {"a face above and left of everything", {-900, -900}, {-800, -850, -600, -550}, {-100, -50}},
    };
    const SurfaceRect& nearest = areas[1];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows whose face begins left of 0 get the left area as the nearest, the others the right
        // one.
        SurfacePoint at = VisibleFace::BringBack(row.window, row.face, areas, row.face.left < 0 ? &areas[0] : &nearest);
        EXPECT_EQ(row.expected.x, at.x);
        EXPECT_EQ(row.expected.y, at.y);
    }
    // Without a nearest area the window stays, however far out it is.
    EXPECT_EQ(5000, VisibleFace::BringBack({5000, 0}, {5100, 0, 5200, 10}, areas, nullptr).x);
}

TEST(VisibleFaceTest, AFaceWhoseTopLeftCornerIsOffTheScreensShowsItsTopAndLeftEdges)
{
    // A first start at 200 % put the face's top above the screen: the default
    // place is the cover's base point, twice as far into the window.
    const std::vector<SurfaceRect> screens{{0, 0, 1280, 1024}, {1280, -1024, 2560, 0}, {2560, 200, 3840, 1224}};
    // Only the face's top-left corner counts here; the face may reach past the right or bottom
    // edge of its screen.
    struct Row {
        const char* what;
        SurfacePoint window;
        SurfaceRect face;
        const SurfaceRect* nearest;
        SurfacePoint expected;
    };
    // A top of -28 comes down to 0, so the window moves from -28 to 0 as well, while its x stays
    // at -8 because the face begins at 0. The corner at 1310,-40 lies on the second screen, so
    // that row stays although the first one is given as the nearest. At the limits the distance is
    // 2147483648, one more than an int can hold.
    const Row rows[] = {
        {"a face on the screen stays", {100, 100}, {110, 120, 500, 700}, &screens[0], {100, 100}},
        {"top 28 pixels above the screen", {-8, -28}, {0, -28, 729, 909}, &screens[0], {-8, 0}},
        {"left edge left of the screen", {-40, 10}, {-20, 30, 300, 400}, &screens[0], {-20, 10}},
        {"top on the screen above stays", {1300, -60}, {1310, -40, 1500, 700}, &screens[0], {1300, -60}},
        {"above the right screen's top", {2700, 100}, {2700, 150, 3000, 500}, &screens[2], {2700, 150}},
        {"no screen known", {-8, -28}, {0, -28, 729, 909}, nullptr, {-8, -28}},
        {"at the integer limits", {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, 10, 10}, &screens[0], {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SurfacePoint at = VisibleFace::UncoverTopLeft(row.window, row.face, screens, row.nearest);
        EXPECT_EQ(row.expected.x, at.x);
        EXPECT_EQ(row.expected.y, at.y);
    }
}

TEST(VisibleFaceTest, AnOpeningFaceComesBackToItsWorkAreaAndShowsItsCornerOnItsScreen)
{
    // One screen with a 40-pixel panel at its top.
    const SurfaceRect screen{0, 0, 1280, 1024};
    const SurfaceRect work{0, 40, 1280, 1024};
    // Takes the work areas, the screens, and the nearest of each; the last two point to the locals
    // above, which must outlive it.
    const VisibleFace::Monitors monitors{{work}, {screen}, &work, &screen};
    struct Row {
        const char* what;
        SurfacePoint window;
        SurfaceRect face;
        SurfacePoint expected;
    };
    // Two checks work together. A face far away is brought into the work area, its top to 40,
    // below the panel: -4980 + 5020 = 40, so the window goes to -5000 + 5020 = 20. After that the
    // corner is measured against the whole screen, so a top at 36 may stay under the panel and a
    // top at -28 comes down to 0, not to 40.
    const Row rows[] = {
        {"far away: whole inside the work area", {-5000, -5000}, {-4990, -4980, -4700, -4500}, {-10, 20}},
        {"top under the panel, on the screen, stays", {77, 36}, {77, 36, 441, 504}, {77, 36}},
        {"top above the screen comes down to its edge", {-8, -28}, {0, -28, 729, 909}, {-8, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SurfacePoint at = VisibleFace::KeepOnScreen(row.window, row.face, monitors);
        EXPECT_EQ(row.expected.x, at.x);
        EXPECT_EQ(row.expected.y, at.y);
    }
}

TEST(MonitorFallbackTest, ThePrimaryClaimsWhatTheFlagsOrTheScreenSay)
{
    // With DefaultToNull the rectangle must share at least one pixel with the 1024 x 768 screen,
    // so one that begins at x = 1024 or ends at x = 0 is refused. The other two flags claim a
    // rectangle wherever it lies.
    struct Case {
        const char* sentence;
        SurfaceRect rect;
        unsigned flags;
        bool claimed;
    } cases[] = {
        {"on the screen", {10, 10, 20, 20}, MonitorFallback::DefaultToNull, true},
        {"left of the screen", {-20, 10, -0, 20}, MonitorFallback::DefaultToNull, false},
        {"one pixel into the screen", {-20, -20, 1, 1}, MonitorFallback::DefaultToNull, true},
        {"right of the screen", {1024, 0, 1100, 10}, MonitorFallback::DefaultToNull, false},
        {"below the screen", {0, 768, 10, 800}, MonitorFallback::DefaultToNull, false},
        {"off the screen, asking for the primary", {5000, 5000, 5010, 5010}, MonitorFallback::DefaultToPrimary, true},
        {"off the screen, asking for the nearest", {-5000, 0, -4000, 10}, MonitorFallback::DefaultToNearest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(c.claimed, MonitorFallback::ClaimsRect(c.rect, c.flags, 1024, 768));
    }
}

TEST(MonitorFallbackTest, ThePrimaryDescribesTheScreenAndTheDesktopWorkArea)
{
    const SurfaceRect work{0, 0, 1024, 728};
    // The size decides how much is answered: below 40 nothing, from 40 to 71 the rectangles
    // without a device name, from 72 on the name too. Each limit is tested together with the value
    // just below it.
    struct Case {
        uint32_t size;
        bool answered;
        bool named;
    } cases[] = {{0, false, false}, {39, false, false}, {40, true, false}, {71, true, false}, {72, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Begins zeroed, so the values checked below can only come from Describe.
        MonitorFallback::Info info{};
        ASSERT_EQ(c.answered, MonitorFallback::Describe(c.size, 1024, 768, work, info));
        // A refused size has no answer to look at.
        if (!c.answered)
            continue;
        EXPECT_EQ(1024, info.monitor.right);
        EXPECT_EQ(768, info.monitor.bottom);
        // The height of the work area comes from the rectangle passed in, 728, and not from the
        // screen's 768.
        EXPECT_EQ(728, info.workArea.bottom);
        EXPECT_TRUE(info.primary);
        EXPECT_EQ(c.named, info.hasDeviceName);
    }
}

}  // namespace
