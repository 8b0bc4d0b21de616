// What a layered window's screen updates would send of the face: the whole
// face once, then, frame by frame, only the button a hover fade redraws, at
// every zoom.
#include <gtest/gtest.h>

#include <memory>

#include "MainUIFixture.h"
#include "core/ButtonNumber.h"
#include "cover/SurfaceSkinAppearance.h"
#include "keymap/KeyMappingManager.h"
#include "ui/AccessibleFace.h"
#include "ui/SoftwareMainWindow.h"
#include "ui/UIMessageSource.h"

namespace {

using mainuitest::CoverDefPath;
using mainuitest::Log;
using mainuitest::RecordingHost;

// The face needs a source of texts, but only its buttons' numbers and places are used here, so
// empty texts will do.
class NoTexts : public UIMessageSource {
public:
    void LoadMessageText(int, std::string& text) override { text.clear(); }
    void GenerateMessage(Exception*, std::string& message) override { message.clear(); }
};

// The parameter is the zoom in percent.
class ScreenUpdateTest : public testing::TestWithParam<int> {
protected:
    ScreenUpdateTest() : host(hostLog)
    {
        // The zoom has to be set and the cover loaded before the window is made, so that its first
        // face is already the one under test.
        host.settings.ResetToDefaults();
        host.settings.SetMainWindowZoom(GetParam());
        host.covers.Load(CoverDefPath("default"), 0);
        window.reset(new SoftwareMainWindow(host, &keys, SurfacePoint{100, 50}));
        face.reset(new AccessibleFace(window->GetManager(), texts));
    }
    ~ScreenUpdateTest() override
    {
        // The face works on the window's manager and has to go before the window does.
        face.reset();
        window.reset();
    }

    SoftwareUIController& Controller() { return window->GetController(); }
    SurfaceRect WindowSize()
    {
        SurfaceRect bounds;
        Controller().GetWindowBounds(bounds);
        // Moved to the origin, so right and bottom are the width and the height.
        return SurfaceRect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    SurfaceRect LocationOf(int buttonNumber)
    {
        // Stays empty if no child has this number.
        SurfaceRect rect{};
        for (int child = 0; child < face->GetChildCount(); ++child) {
            if (face->GetButtonNumber(child) == buttonNumber) {
                EXPECT_TRUE(face->GetLocation(child, rect));
            }
        }
        return rect;
    }
    // The shown appearance's record: a new face comes with a new one.
    LayeredUpdate& ScreenUpdate()
    {
        // Fetched anew on each call, because a reference kept across a change of cover would
        // belong to the old appearance. The cast to a reference throws if the appearance is of
        // another kind.
        return dynamic_cast<SurfaceSkinAppearance&>(*window->GetManager().GetSkinAppearance()).GetScreenUpdate();
    }
    LayeredUpdate::Kind Plan(SurfaceRect& part)
    {
        SurfaceRect size = WindowSize();
        // Plan tells what an update would send, and Sent records that it was done. Both get the
        // same size and the same 255, so between two frames only the drawing can make a
        // difference.
        return ScreenUpdate().Plan(size.right, size.bottom, 255, part);
    }
    void Sent()
    {
        SurfaceRect size = WindowSize();
        ScreenUpdate().Sent(size.right, size.bottom, 255, true);
    }

    // The order of the members matters: the host is built on the log, and the window on the host
    // and the keys, so each is declared after what it uses.
    Log hostLog;
    RecordingHost host;
    KeyMappingManager keys;
    NoTexts texts;
    std::unique_ptr<SoftwareMainWindow> window;
    std::unique_ptr<AccessibleFace> face;
};

TEST_P(ScreenUpdateTest, AHoverFadeSendsOnlyItsButtonOnceTheFaceIsShown)
{
    SurfaceRect part;
    ASSERT_EQ(LayeredUpdate::Whole, Plan(part)) << "the first update shows the whole face";
    Sent();
    // The one-pixel margin is the filter's reach between two cover pixels.
    const int margin = GetParam() % 100 == 0 ? 0 : 1;
    SurfaceRect five = LocationOf(ButtonNumber::Digit5);
    // The middle of the button, in window points at the tested zoom.
    Controller().SetMousePosition(SurfacePoint{(five.left + five.right) / 2, (five.top + five.bottom) / 2});
    window->GetManager().OnMouseMove();
    // Each frame is one step of the fade. It is marked as sent at the end, so the next plan covers
    // what the next tick draws and nothing older.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        window->GetManager().OnTimer();
        ASSERT_EQ(LayeredUpdate::Part, Plan(part));
        // The part may be smaller than the button but must not reach beyond it by more than the
        // margin. A part that grew to the whole face would fail on all four sides.
        EXPECT_GE(part.left, five.left - margin);
        EXPECT_GE(part.top, five.top - margin);
        EXPECT_LE(part.right, five.right + margin);
        EXPECT_LE(part.bottom, five.bottom + margin);
        Sent();
    }
    // Loaded in the middle of the hover: the old record knows the face as sent, and the new one
    // must not take that over.
    host.covers.Load(CoverDefPath("default"), 0);
    EXPECT_EQ(LayeredUpdate::Whole, Plan(part)) << "a new face is shown whole";
}

// At 150 the cover's pixels do not fall on whole window pixels, which is the case that needs the
// margin of 1. At 100 and 200 the part has to fit the button exactly.
INSTANTIATE_TEST_SUITE_P(Zooms, ScreenUpdateTest, testing::Values(100, 150, 200));

}  // namespace
