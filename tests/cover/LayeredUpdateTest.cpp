// The part of a layered window a screen update sends: only what was drawn while
// the screen already shows the rest, everything when it may not.
#include <gtest/gtest.h>

#include "cover/LayeredUpdate.h"

namespace {

const int kWidth = 300;
const int kHeight = 400;

// An update whose window was shown once, at kWidth × kHeight and opacity 255.
LayeredUpdate Shown()
{
    // A successful Sent is what lets later plans settle for less than the whole window, so tests
    // that need a screen already up to date start from here.
    LayeredUpdate update;
    update.Sent(kWidth, kHeight, 255, true);
    return update;
}

void ExpectRect(const SurfaceRect& expected, const SurfaceRect& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

// Follows one object through its start. Drawn rectangles make no difference at first, and a Sent
// that reports failure leaves the plan at Whole. The first successful Sent also clears what was
// added before it, so the last plan is Nothing and not Part.
TEST(LayeredUpdateTest, SendsTheWholeSurfaceUntilOneUpdateReachedTheScreen)
{
    LayeredUpdate update;
    SurfaceRect part;
    EXPECT_EQ(LayeredUpdate::Whole, update.Plan(kWidth, kHeight, 255, part));
    update.Add(SurfaceRect{10, 10, 20, 20});
    EXPECT_EQ(LayeredUpdate::Whole, update.Plan(kWidth, kHeight, 255, part));
    update.Sent(kWidth, kHeight, 255, false);
    update.Add(SurfaceRect{10, 10, 20, 20});
    EXPECT_EQ(LayeredUpdate::Whole, update.Plan(kWidth, kHeight, 255, part));
    update.Sent(kWidth, kHeight, 255, true);
    EXPECT_EQ(LayeredUpdate::Nothing, update.Plan(kWidth, kHeight, 255, part));
}

// The part is the smallest rectangle around all the drawn ones, with right and bottom inclusive.
// For the two buttons, left is min(40, 10) = 10, top min(50, 200) = 50, right max(119, 60) = 119
// and bottom max(89, 210) = 210. The far edges are therefore cut to kWidth - 1 and kHeight - 1.
// The rectangle with right 29 below left 30 is empty and must be ignored, or the last part would
// grow to {5, 6, 29, 40}.
TEST(LayeredUpdateTest, GathersTheDrawnRectanglesIntoOnePartCutToTheWindow)
{
    struct Case {
        const char* what;
        SurfaceRect drawn[2];
        int count;
        SurfaceRect part;
    } cases[] = {
        {"one button", {{40, 50, 119, 89}}, 1, {40, 50, 119, 89}},
        {"two buttons", {{40, 50, 119, 89}, {10, 200, 60, 210}}, 2, {10, 50, 119, 210}},
        {"past the window's far edges", {{250, 350, 400, 500}}, 1, {250, 350, kWidth - 1, kHeight - 1}},
        {"before its near edges", {{-5, -7, 3, 4}}, 1, {0, 0, 3, 4}},
        {"an empty rectangle beside one", {{30, 30, 29, 40}, {5, 6, 7, 8}}, 2, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayeredUpdate update = Shown();
        for (int i = 0; i < c.count; ++i)
            update.Add(c.drawn[i]);
        SurfaceRect part;
        // The rectangle is compared only when the plan is Part, so a wrong plan ends the test
        // here.
        ASSERT_EQ(LayeredUpdate::Part, update.Plan(kWidth, kHeight, 255, part));
        ExpectRect(c.part, part);
    }
}

// Each row adds a drawing to a window already shown. The first four would give only a part if
// size, opacity and request were unchanged. In the last row {-1, 0, 300, 399} is cut to 0..299 by
// 0..399, which is the full window, and has to be reported as Whole.
TEST(LayeredUpdateTest, SendsEverythingWhenTheScreenMayShowSomethingElse)
{
    struct Case {
        const char* what;
        int width;
        int height;
        int opacity;
        bool askedWhole;
        SurfaceRect drawn;
    } cases[] = {
        {"a new width", kWidth + 1, kHeight, 255, false, {1, 1, 2, 2}},
        {"a new height", kWidth, kHeight - 1, 255, false, {1, 1, 2, 2}},
        {"a new opacity", kWidth, kHeight, 128, false, {1, 1, 2, 2}},
        {"asked for", kWidth, kHeight, 255, true, {1, 1, 2, 2}},
        {"the part is the whole window", kWidth, kHeight, 255, false, {-1, 0, kWidth, kHeight - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayeredUpdate update = Shown();
        update.Add(c.drawn);
        if (c.askedWhole)
            update.AddWhole();
        SurfaceRect part;
        EXPECT_EQ(LayeredUpdate::Whole, update.Plan(c.width, c.height, c.opacity, part));
    }
}

TEST(LayeredUpdateTest, APartSentForgetsWhatItSentAndAFailedOneSendsEverythingNext)
{
    LayeredUpdate update = Shown();
    update.Add(SurfaceRect{1, 2, 3, 4});
    SurfaceRect part;
    ASSERT_EQ(LayeredUpdate::Part, update.Plan(kWidth, kHeight, 255, part));
    update.Sent(kWidth, kHeight, 255, true);
    EXPECT_EQ(LayeredUpdate::Nothing, update.Plan(kWidth, kHeight, 255, part));
    update.Add(SurfaceRect{100, 100, 110, 110});
    ASSERT_EQ(LayeredUpdate::Part, update.Plan(kWidth, kHeight, 255, part));
    ExpectRect(SurfaceRect{100, 100, 110, 110}, part);
    // The failed send leaves the screen's content in doubt, so the next plan is Whole although
    // nothing new was drawn.
    update.Sent(kWidth, kHeight, 255, false);
    EXPECT_EQ(LayeredUpdate::Whole, update.Plan(kWidth, kHeight, 255, part));
}

}  // namespace
