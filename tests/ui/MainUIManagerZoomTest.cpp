// The zoom of the main window: which zoom the setting and the screen's DPI ask
// for, how the window's points are hit, and how a change of zoom or DPI keeps
// the calculation and the base point.
#include <gtest/gtest.h>

#include "core/ButtonNumber.h"
#include "core/CoverZoom.h"
#include "support/ExpectRaises.h"
#include "MainUIFixture.h"

namespace mainuitest {

namespace {

const int kChecked = MenuInfo::ItemChecked;
const int kRadio = MenuInfo::ItemRadio;

}  // namespace

// Adds the way from cover pixels to window pixels. The cover's map is given in cover pixels at any
// zoom, while the manager receives the mouse in window pixels.
class MainUIZoomTest : public MainUITest {
protected:
    // Read from the appearance that draws, not from the manager, so it proves that the face was
    // really built at this zoom.
    int ShownZoom() const { return Appearance().options.zoom; }
    // The window point at the middle of a cover pixel's square at the zoom.
    SurfacePoint WindowPoint(const SurfacePoint& cover, int zoom) const
    {
        // A cover pixel fills the window pixels from its own edge up to, but not including, the
        // edge of the next. With edges 20 and 22 the middle is (20 + 22 - 1) / 2 = 20, which lies
        // inside the square.
        int left = CoverZoom::WindowEdge(cover.x, zoom), right = CoverZoom::WindowEdge(cover.x + 1, zoom);
        int top = CoverZoom::WindowEdge(cover.y, zoom), bottom = CoverZoom::WindowEdge(cover.y + 1, zoom);
        return SurfacePoint{(left + right - 1) / 2, (top + bottom - 1) / 2};
    }
    void ClickAt(const SurfacePoint& point)
    {
        MoveTo(point);
        manager->OnButton1Down();
        manager->OnButton1Up();
    }
    SurfacePoint BasePointOnScreen() const
    {
        // The base point is kept in window pixels at the current zoom, so it changes with the
        // zoom. Only the sum with the window's corner can be compared across a change.
        return SurfacePoint{controller.windowBounds.left + manager->GetBasePoint().x,
                            controller.windowBounds.top + manager->GetBasePoint().y};
    }
};

TEST_F(MainUIZoomTest, AutomaticZoomFollowsTheScreensDpi)
{
    // The automatic zoom is the DPI as a percentage of 96: 120 * 100 / 96 = 125 and 144 * 100 / 96
    // = 150.
    const struct {
        int dpi;
        int zoom;
    } cases[] = {{96, 100}, {120, 125}, {144, 150}, {192, 200}, {288, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        controller.screenDpi = c.dpi;
        // Loading the cover again is what makes the manager look at the new DPI here.
        manager->LoadCover();
        EXPECT_EQ(c.zoom, ShownZoom());
        EXPECT_EQ(c.zoom, manager->GetZoom());
        // The cover's own base point, in cover pixels. The manager's must be the same point taken
        // to the zoom.
        SurfacePoint cover{Window().GetBasePointX(), Window().GetBasePointY()};
        EXPECT_EQ(CoverZoom::WindowEdge(cover.x, c.zoom), manager->GetBasePoint().x);
        EXPECT_EQ(CoverZoom::WindowEdge(cover.y, c.zoom), manager->GetBasePoint().y);
    }
    // The screen is still at 288 DPI from the last row, where the automatic zoom would be 300.
    host.settings.SetMainWindowZoom(125);
    manager->LoadCover();
    EXPECT_EQ(125, ShownZoom()) << "a fixed zoom ignores the screen";
}

TEST_F(MainUIZoomTest, EveryWindowPixelHitsWhatItsCoverPixelHits)
{
    const int width = Skin()->GetWidth(), height = Skin()->GetHeight();
    for (int zoom : {125, 150, 200}) {
        SCOPED_TRACE(zoom);
        manager->SetZoomSetting(zoom);
        ASSERT_EQ(zoom, ShownZoom());
        int windowWidth = CoverZoom::WindowLength(width, zoom), windowHeight = CoverZoom::WindowLength(height, zoom);
        // The loops run one pixel past each edge, so points just outside the face are tested too.
        for (int y = -1; y <= windowHeight; ++y) {
            for (int x = -1; x <= windowWidth; ++x) {
                // At zoom 150 the window pixels 0 and 1 belong to cover pixel 0, and pixel 2 to
                // cover pixel 1. Negative points are set to -1 by hand, because -1 * 100 / 150 is
                // cut to 0 in integer division and would count as inside.
                SurfacePoint cover{x < 0 ? -1 : x * 100 / zoom, y < 0 ? -1 : y * 100 / zoom};
                MoveTo(SurfacePoint{x, y});
                ASSERT_EQ(Skin()->HitTest(cover), manager->GetHoverItem()) << x << "," << y;
            }
            // Cleared row by row, since moving over the whole face at each zoom logs a great many
            // hover entries.
            log.clear();
        }
    }
}

TEST_F(MainUIZoomTest, ClicksAtTheScaledButtonsCompute)
{
    for (int zoom : {150, 200, 175}) {
        SCOPED_TRACE(zoom);
        manager->SetZoomSetting(zoom);
        // Takes away the result of the zoom before, which stays on the display when the face is
        // rebuilt.
        ClickAt(WindowPoint(PointOnButton(ButtonNumber::Clear), zoom));
        for (int button : {1, int(ButtonNumber::Plus), 2, int(ButtonNumber::Equal)})
            ClickAt(WindowPoint(PointOnButton(button), zoom));
        EXPECT_EQ("3.", Shown());
    }
}

TEST_F(MainUIZoomTest, TheZoomItemsCheckTheSettingAndSwitchTheFaceLive)
{
    manager->OnButton2Down();
    std::map<int, int> states;
    // Counts through the commands, which relies on the zoom items having consecutive numbers from
    // automatic to 300.
    for (int command = IDM_ZOOM_AUTO; command <= IDM_ZOOM_300; ++command)
        states[command] = kRadio;
    states[IDM_ZOOM_AUTO] |= kChecked;
    EXPECT_EQ(states, controller.zoomMenuStates);

    ClickAll("btn7");
    // Taken before the switch, as the place the new face has to be fitted to.
    SurfacePoint base = BasePointOnScreen();
    log.clear();
    EXPECT_TRUE(manager->DoCommand(IDM_ZOOM_200));
    EXPECT_EQ(200, host.settings.GetMainWindowZoom());
    EXPECT_EQ(200, ShownZoom());
    EXPECT_EQ("7.", Shown()) << "the calculation goes on";
    EXPECT_EQ(base.x, BasePointOnScreen().x) << "the base point stays where it was on the screen";
    EXPECT_EQ(base.y, BasePointOnScreen().y);
    Log effects = Take({"create appearance", "dispose appearance", "paint", "show", "hide"});
    // The new appearance exists before the old one is given back, so there is a face to draw with
    // throughout. The filter also asks for "show" and "hide", and their absence means the window
    // stays visible during the switch.
    EXPECT_EQ(Log({"create appearance", "dispose appearance", "paint 0"}), effects);

    manager->OnButton2Down();
    states[IDM_ZOOM_AUTO] = kRadio;
    states[IDM_ZOOM_200] = kRadio | kChecked;
    EXPECT_EQ(states, controller.zoomMenuStates);

    log.clear();
    // The command still counts as handled, although there is nothing to rebuild.
    EXPECT_TRUE(manager->DoCommand(IDM_ZOOM_200));
    EXPECT_EQ(Log(), Take({"create appearance"})) << "the same zoom again changes nothing";
    EXPECT_TRUE(manager->DoCommand(IDM_ZOOM_AUTO));
    EXPECT_EQ(CoverZoom::Auto, host.settings.GetMainWindowZoom());
    EXPECT_EQ(100, ShownZoom());
}

TEST_F(MainUIZoomTest, AChangeOfDpiRebuildsTheFaceOnlyForTheAutomaticZoom)
{
    ClickAll("btn4 btn2");
    // The screen has its new DPI before the manager is told, because the call itself carries only
    // the suggested position.
    controller.screenDpi = 144;
    SurfacePoint suggested{640, 480};
    log.clear();
    manager->ScreenDpiChanged(&suggested);
    EXPECT_EQ(150, ShownZoom());
    // With a suggested point the window goes there, and it does so in a single move.
    EXPECT_EQ(Log({"move to 640,480"}), Take({"move to"}));
    EXPECT_EQ("42.", Shown());

    controller.screenDpi = 96;
    // A null pointer means that no position is suggested. The face is rebuilt all the same.
    manager->ScreenDpiChanged(nullptr);
    EXPECT_EQ(100, ShownZoom());

    manager->SetZoomSetting(175);
    controller.screenDpi = 288;
    log.clear();
    manager->ScreenDpiChanged(&suggested);
    EXPECT_EQ(175, ShownZoom());
    // With a fixed zoom the suggested position is not taken either, although 288 DPI would ask for
    // 300 under the automatic zoom.
    EXPECT_EQ(Log(), Take({"move to", "create appearance"}));
}

TEST_F(MainUIZoomTest, TheSavedPositionBringsTheFaceBackToTheSamePlaceAtTheSameZoom)
{
    manager->SetZoomSetting(150);
    // Moved after the zoom is set, so the position is that of the finished face.
    controller.MoveWindowTo(SurfacePoint{400, 300});
    SurfacePoint base = BasePointOnScreen();
    manager->Destroy();
    // Destroy saves where the base point is on the screen, not the window's corner.
    EXPECT_EQ(base.x, host.settings.GetLastMainWindowX());
    EXPECT_EQ(base.y, host.settings.GetLastMainWindowY());

    // The next start: the window is made at the saved point, then the cover moves it.
    delete manager;
    // An empty window at the saved point. Creating the manager has to shift it by the scaled base
    // point, which brings the corner back to 400,300.
    controller.windowBounds = SurfaceRect{base.x, base.y, base.x, base.y};
    manager = new MainUIManager(host);
    manager->Attach(&controller, &keys);
    manager->Create();
    EXPECT_EQ(150, ShownZoom());
    EXPECT_EQ(400, controller.windowBounds.left);
    EXPECT_EQ(300, controller.windowBounds.top);
}

// A failed rebuild must not leave the skin drawing on an appearance given back.
TEST_F(MainUIZoomTest, AZoomThatCannotBeShownKeepsTheShownFace)
{
    ClickAll("btn5");
    // Makes the rebuild at the new zoom raise an exception.
    controller.failRegions = true;
    // The address is kept so that the checks can tell the same appearance from an equal new one.
    RecordingAppearance* shown = &Appearance();
    EXPECT_RAISES(MemoryException, manager->SetZoomSetting(200));
    EXPECT_EQ(CoverZoom::Auto, host.settings.GetMainWindowZoom()) << "the setting stays with the face";
    EXPECT_EQ(shown, &Appearance());
    EXPECT_EQ(100, manager->GetZoom());
    EXPECT_EQ(shown, Skin()->GetAppearance());
    EXPECT_EQ("5.", Shown());
}

}  // namespace mainuitest
