/*
 * Drives the manager through its context menu: commands run directly, and the menu opened by the
 * secondary button or by the menu key. An action goes into the manager, and its results come back
 * by three roads: the log that Take filters by the words given, the settings and flags of the
 * host, and the item states the controller received with the menu. The log is cleared before the
 * action under test, because moving the mouse and pressing buttons write to it as well. Item
 * states are handed over when a menu opens, so a change of state shows in the next opening.
 */
#include "MainUIFixture.h"

#include "ui/UITask.h"

namespace mainuitest {
namespace {

// Each command of the context menu: what the window and the application are
// asked to do, and what changes in the settings and the engine.
TEST_F(MainUITest, MenuCommandsRunTheirOperation)
{
    // The rows run in order on one manager and build on each other. The second IDM_COVER_BROWSER
    // hides what the first one showed, and the second IDM_RADIX_BINARY logs no paint because the
    // radix is already binary. A row moved or left out changes what the later ones must expect.
    const struct {
        int command;
        Log effects;
        // The state fields hold what must be true after the command, not what it changed, so a row
        // also catches a command that touches a state it has no business with.
        int radix;
        bool onTop;
        bool locked;
        bool browser;
    } cases[] = {
        {IDM_ABOUT_VEMORA, {"dialog 5000"}, 0, false, false, false},
        {IDM_COVER_BROWSER, {"show cover browser"}, 0, false, false, true},
        {IDM_COVER_BROWSER, {"hide cover browser"}, 0, false, false, false},
        {IDM_MINIMIZE, {"minimize"}, 0, false, false, false},
        {IDM_CLOSE, {"close"}, 0, false, false, false},
        {IDM_ABOUT_COVER, {"dialog 5002"}, 0, false, false, false},
        {IDM_ALWAYS_ON_TOP, {"on top"}, 0, true, false, false},
        {IDM_ALWAYS_ON_TOP, {"not on top"}, 0, false, false, false},
        {IDM_LOCK_POSITION, {}, 0, false, true, false},
        {IDM_LOCK_POSITION, {}, 0, false, false, false},
        {IDM_PREFERENCES, {"dialog 5003"}, 0, false, false, false},
        {IDM_RADIX_HEX, {"paint 0"}, CalcCore::Hexadecimal, false, false, false},
        {IDM_RADIX_OCTAL, {"paint 0"}, CalcCore::Octal, false, false, false},
        {IDM_RADIX_BINARY, {"paint 0"}, CalcCore::Binary, false, false, false},
        {IDM_RADIX_BINARY, {}, CalcCore::Binary, false, false, false},
        {IDM_RADIX_DECIMAL, {"paint 0"}, CalcCore::Decimal, false, false, false},
    };
    const std::vector<std::string> effects = {"dialog", "show cover", "hide cover", "minimize", "close",
                                              "on top", "not on top", "paint"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        log.clear();
        EXPECT_TRUE(manager->DoCommand(c.command));
        EXPECT_EQ(c.effects, Take(effects));
        EXPECT_EQ(c.radix, manager->GetDisplayRadix());
        EXPECT_EQ(c.onTop, host.settings.IsMainWindowAlwaysOnTop());
        EXPECT_EQ(c.locked, host.settings.IsMainWindowLocked());
        EXPECT_EQ(c.browser, host.coverBrowserVisible);
    }
    // Commands the manager does not know are answered with false. The second one is the number
    // right after the last radix command, which catches a range check that reaches one too far.
    EXPECT_FALSE(manager->DoCommand(IDC_DIALOG_CLOSE)) << "the window's own close command is the window's";
    EXPECT_FALSE(manager->DoCommand(IDM_RADIX_BINARY + 1));
}

TEST_F(MainUITest, TheContextMenuOpensAtTheMouseAndShowsTheCurrentStates)
{
    const int radio = MenuInfo::ItemRadio;
    const int checked = MenuInfo::ItemChecked;
    // The mouse is given in window points and the menu opens in screen points: 300 + 10 and 200 +
    // 20 make 310,220.
    controller.windowBounds = SurfaceRect{300, 200, 300, 200};
    MoveTo(SurfacePoint{10, 20});
    log.clear();
    manager->OnButton2Down();
    EXPECT_EQ(Log({"menu 7000 at 310,220"}), Take({"menu"}));
    // Radix items carry the radio flag even when unchecked. The maps are compared whole, so an
    // item missing from the menu or one too many fails as well.
    std::map<int, int> fresh = {
        {IDM_ABOUT_VEMORA, 0},        {IDM_COVER_BROWSER, 0},     {IDM_MINIMIZE, 0},
        {IDM_CLOSE, 0},               {IDM_ABOUT_COVER, 0},       {IDM_ALWAYS_ON_TOP, 0},
        {IDM_LOCK_POSITION, 0},       {IDM_PREFERENCES, 0},       {IDM_RADIX_HEX, radio},
        {IDM_RADIX_DECIMAL, radio | checked}, {IDM_RADIX_OCTAL, radio}, {IDM_RADIX_BINARY, radio},
    };
    EXPECT_EQ(fresh, controller.menuStates);

    manager->DoCommand(IDM_COVER_BROWSER);
    manager->DoCommand(IDM_ALWAYS_ON_TOP);
    manager->DoCommand(IDM_LOCK_POSITION);
    // The radix is changed by a cover button here, not by a menu command, so the check mark has to
    // come from the current radix whichever way it was set.
    ClickAll("btnHex");
    manager->OnButton2Down();
    std::map<int, int> changed = fresh;
    changed[IDM_COVER_BROWSER] = checked;
    changed[IDM_ALWAYS_ON_TOP] = checked;
    changed[IDM_LOCK_POSITION] = checked;
    changed[IDM_RADIX_HEX] = radio | checked;
    // Decimal loses its check mark but stays a radio item.
    changed[IDM_RADIX_DECIMAL] = radio;
    EXPECT_EQ(changed, controller.menuStates);
}

TEST_F(MainUITest, TheMenuKeyOpensTheMenuAtTheWindowsCornerWhereverTheMouseIs)
{
    MoveTo(SurfacePoint{10, 20});
    // With this corner the mouse at 10,20 would give 130,100, so the expected 120,80 can only come
    // from the corner itself.
    controller.windowBounds = SurfaceRect{120, 80, 400, 500};
    log.clear();
    manager->OnContextMenuKey();
    EXPECT_EQ(Log({"menu 7000 at 120,80"}), Take({"menu"}));
    EXPECT_EQ(MenuInfo::ItemRadio | MenuInfo::ItemChecked, controller.menuStates[IDM_RADIX_DECIMAL]);
}

TEST_F(MainUITest, TheSecondaryButtonCancelsAPressBeforeTheMenuOpens)
{
    SurfacePoint point = PointOnButton(9);
    MoveTo(point);
    manager->OnButton1Down();
    // Cleared after the press, so that the log starts with what the secondary button does.
    log.clear();
    manager->OnButton2Down();
    std::string at = std::to_string(point.x + controller.windowBounds.left) + "," +
                     std::to_string(point.y + controller.windowBounds.top);
    // The order matters: the capture ends and button 9 gets its plain look back before the menu
    // opens over the window.
    EXPECT_EQ(Log({"capture-", "draw btn9 0", "menu 7000 at " + at}), Take({"capture", "draw btn9", "menu"}));
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeButton));
    // The release arrives after its press was cancelled and must not type the 9.
    manager->OnButton1Up();
    EXPECT_EQ("0.", Shown());
}

}  // namespace
}  // namespace mainuitest
