/*
 * Plays mouse and keyboard input into a manager with a loaded cover and checks what comes out: the
 * number shown, the logged drawing and window calls, and the tasks left running. A press on an
 * enabled button starts a button task that types on release, a press on a disabled button or on
 * the background starts a moving task, and a resting mouse starts a hover task. Keys end such a
 * press or hover, flash their button and then run its function. Most checks depend on the log
 * being cleared after the setup and before the event of interest.
 */
#include "MainUIFixture.h"

#include <algorithm>

#include "core/ButtonNumber.h"
#include "support/ExpectRaises.h"
#include "ui/ButtonUITask.h"

#include "ui/UITask.h"

namespace mainuitest {
namespace {

// What the display shows after a division by zero, until the clear button is clicked.
const std::string kDashes(32, '-');

TEST_F(MainUITest, ClickedButtonsReachTheEngineAndTheDisplay)
{
    // Button names are clicked from left to right. Operators work in the order entered: 6 / 4
    // gives 1.5, minus 1 gives 0.5. Decimal results carry a trailing point and the other radixes
    // do not, and a change of radix converts the number, so binary 101 becomes octal 5.
    const struct {
        const char* buttons;
        std::string shown;
    } cases[] = {
        {"", "0."},
        {"btn1 btn2 btnPoint btn5", "12.5"},
        {"btn7 btnPlus btn8 btnEqual", "15."},
        {"btn5 btnNegate", "-5."},
        {"btn1 btn2 btn3 btnBackSpace", "12."},
        {"btn9 btnTimes btn9 btnClear", "0."},
        {"btn6 btnDiv btn4 btnMinus btn1 btnEqual", "0.5"},
        {"btnHex btnF btnF", "FF"},
        {"btnHex btnA btnDec", "10."},
        {"btnBin btn1 btn0 btn1 btnOct", "5"},
        // Disabled digits are drag handles, not input.
        {"btn1 btnA btn2", "12."},
        {"btnOct btn7 btn8 btn9", "7"},
        // One dash per display cell.
        {"btn1 btnDiv btn0 btnEqual", kDashes},
        {"btn1 btnDiv btn0 btnEqual btn5", kDashes},
        {"btn1 btnDiv btn0 btnEqual btnClear", "0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // The rows share one manager, so the number, a pending error and the radix of the row
        // before have to go first.
        ClickAll("btnClear btnDec");
        ClickAll(c.buttons);
        EXPECT_EQ(c.shown, Shown());
        // The text and the glyphs drawn with the cover's font are checked apart, since a right
        // number could still be drawn wrongly or not at all.
        EXPECT_EQ(c.shown, Appearance().glyphs) << "what the cover's font shows";
    }
}

TEST_F(MainUITest, MinimizeAndCloseButtonsActOnTheWindow)
{
    Click(ButtonNumber::Minimize);
    Click(ButtonNumber::Close);
    EXPECT_EQ(Log({"minimize", "close"}), Take({"minimize", "close"}));
    EXPECT_EQ("0.", Shown());
}

// Per radix, per button: the look RedrawAll gives it (none, grayed 3, checked 5)
// and whether pressing it starts a button press or drags the window.
TEST_F(MainUITest, TheRadixDecidesWhichButtonsAreGrayedCheckedOrPressed)
{
    // The order of these names is the order of the characters in each looks string below.
    const char* const radixes[] = {"btnDec", "btnHex", "btnOct", "btnBin"};
    // A digit is grayed where the radix has no such digit: 2 and 7 in binary, 8 and 9 in octal and
    // binary, 10 and 15 everywhere but in hexadecimal. The four radix buttons are checked in their
    // own column only.
    const struct {
        int button;
        const char* looks;  // one character per radix above: '-' plain, 'g' grayed, 'c' checked
    } cases[] = {
        {0, "----"},          {1, "----"},
        {2, "---g"},          {7, "---g"},
        {8, "--gg"},          {9, "--gg"},
        {10, "g-gg"},         {15, "g-gg"},
        {ButtonNumber::Hex, "-c--"}, {ButtonNumber::Dec, "c---"},
        {ButtonNumber::Oct, "--c-"}, {ButtonNumber::Bin, "---c"},
        {ButtonNumber::Point, "----"}, {ButtonNumber::Close, "----"},
    };
    for (int r = 0; r < 4; ++r) {
        ClickAll(radixes[r]);
        // Disabled and checked buttons have a second look for an inactive window: 3 becomes 4 and
        // 5 becomes 6. What a press does must stay the same.
        for (bool active : {true, false}) {
            controller.active = active;
            log.clear();
            manager->OnUIActivated();
            // Kept in a variable because the presses inside the loop clear the log that these
            // entries came from.
            Log drawn = Take({"draw btn"});
            for (const auto& c : cases) {
                std::string item = Window().GetButtonInfo(c.button)->GetMapID();
                SCOPED_TRACE(std::string(radixes[r]) + " " + item + (active ? " active" : " inactive"));
                char look = c.looks[r];
                // Counts whole entries that match exactly, so btn1 is not mistaken for btn10, and
                // a button drawn twice gives 2 and fails.
                auto drew = [&](int state) {
                    return std::count(drawn.begin(), drawn.end(), "draw " + item + " " + std::to_string(state));
                };
                EXPECT_EQ(look == 'g' ? 1 : 0, drew(active ? 3 : 4));
                EXPECT_EQ(look == 'c' ? 1 : 0, drew(active ? 5 : 6));

                MoveTo(PointOnButton(c.button));
                // Moving onto the button may start a hover that draws. Those entries must be gone
                // before the press is examined.
                log.clear();
                manager->OnButton1Down();
                bool pressed = manager->FindTask(UITask::TypeButton) != nullptr;
                // A press starts exactly one of the two tasks: a button press, or for a grayed
                // button a drag of the window.
                EXPECT_EQ(look != 'g', pressed);
                EXPECT_EQ(look == 'g', manager->FindTask(UITask::TypeMoving) != nullptr);
                if (pressed) {
                    // A checked button has its own pressed look, 7 instead of 2. Unlike the
                    // resting looks, neither depends on whether the window is active.
                    int pressedLook = look == 'c' ? 7 : 2;
                    EXPECT_EQ(Log({"draw " + item + " " + std::to_string(pressedLook)}), Take({"draw btn"}));
                }
                manager->OnButton2Up();  // ends either task without a click
            }
        }
        // Back to active, so that the next radix is clicked in the window's normal state.
        controller.active = true;
    }
}

TEST_F(MainUITest, TheBackgroundAndTheDisplayDragTheWindowUnlessItIsLocked)
{
    // One point on the display and one on the background. Neither belongs to a button, so both
    // have to act as drag handles.
    SurfacePoint handles[] = {PointOnDisplay(), PointOnItem(Window().FindMapItemIndex("transparent"))};
    for (const SurfacePoint& handle : handles) {
        SCOPED_TRACE(std::to_string(handle.x) + "," + std::to_string(handle.y));
        MoveTo(handle);
        manager->OnButton1Down();
        // Asserted, because the steps below make sense only while a drag is running.
        ASSERT_NE(nullptr, manager->FindTask(UITask::TypeMoving));
        // A second press while dragging starts nothing new.
        manager->OnButton1Down();
        std::vector<UITask*> tasks;
        manager->FindTasks(UITask::TypeMoving, tasks);
        EXPECT_EQ(1u, tasks.size());
        EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeButton));
        // The mouse is shifted relative to where it was pressed, and the window has to move by the
        // same 10 and 5.
        controller.mouse.x += 10;
        controller.mouse.y += 5;
        // A copy taken before the move, since the move changes windowBounds itself.
        SurfaceRect before = controller.windowBounds;
        manager->OnMouseMove();
        EXPECT_EQ(before.left + 10, controller.windowBounds.left);
        EXPECT_EQ(before.top + 5, controller.windowBounds.top);
        manager->OnButton1Up();
        EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMoving));

        // The lock is looked at when the press arrives: the same point that has just dragged the
        // window now starts no task.
        host.settings.SetMainWindowLocked(true);
        MoveTo(handle);
        manager->OnButton1Down();
        EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMoving));
        manager->OnButton1Up();
        // Unlocked again for the next handle, which first has to be draggable.
        host.settings.SetMainWindowLocked(false);
    }
}

TEST_F(MainUITest, ASecondPressWhileAButtonIsHeldStartsNothing)
{
    MoveTo(PointOnButton(5));
    manager->OnButton1Down();
    MoveTo(PointOnButton(6));
    manager->OnButton1Down();
    std::vector<UITask*> tasks;
    manager->FindTasks(UITask::TypeButton, tasks);
    ASSERT_EQ(1u, tasks.size());
    // The task must still belong to button 5. A count of one alone would also pass if the second
    // press had replaced the first.
    EXPECT_EQ(5, static_cast<ButtonUITask*>(tasks[0])->GetButtonNumber());
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMoving));
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMouseHover)) << "no hover while a button is held";
    // The mouse returns to the held button before the release, which lets the first press complete
    // and type its digit.
    MoveTo(PointOnButton(5));
    manager->OnButton1Up();
    EXPECT_EQ("5.", Shown());
}

TEST_F(MainUITest, HoveringHighlightsEnabledButtonsAndShowsTheirTooltip)
{
    MoveTo(PointOnButton(5));
    // Entering a button gives its tooltip, the first blend from look 0 towards look 8, a redraw,
    // and a timer that runs the rest of the fade.
    EXPECT_EQ(Log({"tooltip Digit 5", "blend btn5 8/0 51", "redraw", "timer+ 0 50"}),
              Take({"tooltip", "blend", "redraw", "timer"}));
    MoveTo(PointOnButton(5));
    EXPECT_EQ(Log(), Take({"tooltip", "blend", "timer"})) << "one hover task per button";

    // A checked radix button fades between its checked looks.
    MoveTo(PointOnButton(ButtonNumber::Dec));
    EXPECT_EQ(Log({"tooltip Decimal (F6)", "blend btnDec 10/5 51", "timer+ 0 50"}),
              Take({"tooltip", "blend", "timer+"}));

    // A disabled button shows its tooltip but no highlight.
    MoveTo(PointOnButton(0xA));
    // No blend and no timer, although the mouse is over a button: a disabled one never gets a
    // hover task.
    EXPECT_EQ(Log({"tooltip Hexadecimal digit A"}), Take({"tooltip", "blend", "timer+"}));

    // The display has no tooltip, so an empty text takes away the one of the button just left.
    MoveTo(PointOnDisplay());
    EXPECT_EQ(Log({"tooltip "}), Take({"tooltip", "blend", "timer+"}));
    MoveTo(SurfacePoint{-5, -5});
    EXPECT_EQ(Log({"tooltip "}), Take({"tooltip"}));
    // Outside the window no item is under the mouse, and the hover item is -1.
    EXPECT_EQ(-1, manager->GetHoverItem());
}

// What a key does in a radix: whether the platform gets it, the flash of its
// cover button, and what the display shows afterwards.
TEST_F(MainUITest, KeysRunTheirFunctionAfterAFlashOfTheirButton)
{
    const int kShift = KeyEventParameter::ModifierShift;
    // The tests bind the keys they need themselves, so the expectations do not depend on any other
    // key map.
    keys.AddKey(1, KeyEventParameter('1', 0));
    keys.AddKey(8, KeyEventParameter('8', 0));
    keys.AddKey(0xA, KeyEventParameter('A', 0));
    keys.AddKey(ButtonNumber::Plus, KeyEventParameter(0xBB, kShift));
    keys.AddKey(ButtonNumber::Hex, KeyEventParameter(0x74, 0));
    keys.AddKey(ButtonNumber::Close, KeyEventParameter(0x1B, 0));
    keys.AddKey(ButtonNumber::None, KeyEventParameter('Q', 0));  // a name the catalogue does not know
    // The field passedOn is the result of OnKeyDown: true leaves the key to the platform. A key
    // bound to a disabled button is still consumed, but it neither flashes nor types. The function
    // runs after the flash has ended, which is why "close" comes last, and why the hexadecimal
    // button goes from 2 back to 0 before the new radix draws it with 5.
    const struct {
        const char* what;
        const char* radix;
        bool active;
        KeyEventParameter key;
        bool passedOn;
        Log effects;
        const char* shown;
    } cases[] = {
        {"a digit", "btnDec", true, KeyEventParameter('1', 0), false,
         {"draw btn1 2", "redraw", "wait 100", "draw btn1 0"}, "1."},
        {"a digit in an inactive window", "btnDec", false, KeyEventParameter('1', 0), false,
         {"draw btn1 2", "redraw", "wait 100", "draw btn1 1"}, "1."},
        {"8 in octal is consumed and does nothing", "btnOct", true, KeyEventParameter('8', 0), false, {}, "0"},
        {"A in decimal is consumed and does nothing", "btnDec", true, KeyEventParameter('A', 0), false, {}, "0."},
        {"A in hexadecimal", "btnHex", true, KeyEventParameter('A', 0), false,
         {"draw btnA 2", "redraw", "wait 100", "draw btnA 0"}, "A"},
        {"stray modifier bits do not matter", "btnHex", true, KeyEventParameter('A', 8), false,
         {"draw btnA 2", "redraw", "wait 100", "draw btnA 0"}, "A"},
        {"shift makes another key", "btnHex", true, KeyEventParameter('A', kShift), true, {}, "0"},
        {"an unbound key is passed on", "btnDec", true, KeyEventParameter('Z', 0), true, {}, "0."},
        {"a key of an unknown function is passed on", "btnDec", true, KeyEventParameter('Q', 0), true, {}, "0."},
        {"a radix key, then the new radix is drawn", "btnDec", true, KeyEventParameter(0x74, 0), false,
         {"draw btnHex 2", "redraw", "wait 100", "draw btnHex 0", "draw btnHex 5"}, "0"},
        {"the key of the checked radix flashes its checked looks", "btnHex", true, KeyEventParameter(0x74, 0),
         false, {"draw btnHex 7", "redraw", "wait 100", "draw btnHex 5"}, "0"},
        {"close", "btnDec", true, KeyEventParameter(0x1B, 0), false,
         {"draw btnClose 2", "redraw", "wait 100", "draw btnClose 0", "close"}, "0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing and choosing the radix happen while the window is active. Only then does the
        // row set its own activation, so the effects belong to the key alone.
        ClickAll(std::string("btnClear ") + c.radix);
        controller.active = c.active;
        log.clear();
        // The result is taken before the log is read, because the log is filled by this call.
        EXPECT_EQ(c.passedOn, manager->OnKeyDown(&c.key));
        EXPECT_EQ(c.effects, Take({"draw btn", "redraw", "wait", "close", "minimize"}));
        EXPECT_EQ(c.shown, Shown());
        controller.active = true;
    }
}

TEST_F(MainUITest, AKeyCancelsAPressAndEndsTheHoverOfItsButton)
{
    keys.AddKey(5, KeyEventParameter('5', 0));
    MoveTo(PointOnButton(5));
    // Without a running hover the check below that the key ended it would prove nothing.
    ASSERT_NE(nullptr, manager->FindTask(UITask::TypeMouseHover));
    log.clear();
    KeyEventParameter five('5', 0);
    EXPECT_FALSE(manager->OnKeyDown(&five));
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMouseHover));
    // The hover's timer stops before the first draw of the flash. A fade still running would paint
    // its own look over the pressed one.
    EXPECT_EQ(Log({"timer- 0", "draw btn5 2", "redraw", "wait 100", "draw btn5 0"}),
              Take({"timer", "draw btn", "redraw", "wait"}));

    // The mouse has not moved since, so this presses button 5 again.
    manager->OnButton1Down();
    KeyEventParameter other('Z', 0);
    // The key is bound to nothing and goes on to the platform, yet it cancels the press all the
    // same.
    EXPECT_TRUE(manager->OnKeyDown(&other));
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeButton));
    // The capture begun by the press has been given back, so later mouse events are not held by
    // this window.
    EXPECT_EQ(0, controller.captureDepth);
    manager->OnButton1Up();
    EXPECT_EQ("5.", Shown()) << "the cancelled press typed nothing";
}

TEST_F(MainUITest, AnInactiveWindowIsRedrawnWithItsInactiveLooks)
{
    // Typed while the window is active, so the redraw below has to bring the number along.
    ClickAll("btn4 btn2");
    controller.active = false;
    log.clear();
    manager->OnUIActivated();
    Log drawn = Take({"paint", "draw btnA", "draw btnDec", "draw display"});
    // The disabled digit, the checked radix button and the display all take their inactive looks:
    // 4 instead of 3, 6 instead of 5, and 1 for the display.
    EXPECT_EQ(Log({"paint 1", "draw btnA 4", "draw btnDec 6", "draw display 1"}), drawn);
    EXPECT_EQ("42.", Appearance().glyphs);
}

TEST_F(MainUITest, AFailureOnTheKeyRoadPassesOnToTheMessageLoopsGuard)
{
    keys.AddKey(1, KeyEventParameter('1', 0));
    // The flash redraws the window before the key's function runs, so the failure comes before
    // anything is typed.
    controller.failRedraw = true;
    KeyEventParameter one('1', 0);
    EXPECT_RAISES(MemoryException, manager->OnKeyDown(&one));
    // The manager lets the exception through without reporting it. A report here as well would
    // tell the user twice.
    EXPECT_EQ(Log(), Take({"report"})) << "reported once, by the guard of the road";
    controller.failRedraw = false;
    EXPECT_FALSE(manager->OnKeyDown(&one));
    // Had the failed key typed its digit too, the display would show 11 here. It also shows that
    // the manager works on after the failure.
    EXPECT_EQ("1.", Shown());
}

}  // namespace
}  // namespace mainuitest
