/*
 * Drives the press of a skin button from start to end against faked mouse positions and checks the
 * draws, captures and clicks it causes. A test places the mouse in the controller before calling
 * PressButton, then feeds moves, a release, a key or an activation change to the manager. Most
 * tests compare the log, which Take empties as it reads, so each expectation covers just what
 * happened since the previous Take.
 */
#include <functional>

#include "UITaskFixture.h"
#include "keymap/KeyEventParameter.h"

namespace uitest {
namespace {

class ButtonUITaskTest : public TaskTest {};

TEST_F(ButtonUITaskTest, ReleaseAfterDraggingOffGivesNoClick)
{
    controller.mouse = OnButton1;
    manager->PressButton(1);
    EXPECT_EQ(Log({"draw 1 state 2", "capture+"}), Take());

    MoveTo(OnBackground);
    EXPECT_EQ(Log({"draw 1 state 0"}), Take());
    MoveTo(OffWindow);
    EXPECT_EQ(Log(), Take());

    manager->OnButton1Up();
    // No draw is expected with the end of the capture, because leaving the button already brought
    // it to state 0.
    EXPECT_EQ(Log({"capture-"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));
}

TEST_F(ButtonUITaskTest, ReleaseAfterDraggingOffAndBackGivesOneClick)
{
    controller.mouse = OnButton1;
    manager->PressButton(1);
    MoveTo(OnButton2);
    MoveTo(OnButton1);
    MoveTo(OnButton1);
    // Four moves of the hand give two redraws: going to button 2 draws button 1 as state 0 and
    // leaves button 2 alone, coming back draws state 2, and the repeated move on button 1 adds
    // nothing.
    EXPECT_EQ(Log({"draw 1 state 2", "capture+", "draw 1 state 0", "draw 1 state 2"}), Take());

    manager->OnButton1Up();
    // The order matters: the capture ends and the button is redrawn before the click runs.
    EXPECT_EQ(Log({"capture-", "draw 1 state 0", "click 1"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));
}

TEST_F(ButtonUITaskTest, SecondaryButtonOrAnyKeyCancelsThePress)
{
    KeyEventParameter key(0x35, 0);
    struct Case {
        const char* name;
        std::function<void(UIManager*)> event;
    } cases[] = {
        {"secondary button down", [](UIManager* m) { m->OnButton2Down(); }},
        {"secondary button up", [](UIManager* m) { m->OnButton2Up(); }},
        {"key down", [&key](UIManager* m) { m->OnKeyDown(&key); }},
        {"key up", [&key](UIManager* m) { m->OnKeyUp(&key); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.mouse = OnButton2;
        manager->PressButton(2);
        // Drops the entries of the press, so that the next comparison holds only what the
        // cancelling event did.
        Take();
        c.event(manager);
        EXPECT_EQ(Log({"capture-", "draw 2 state 0"}), Take());
        EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));

        // The release that follows reaches no task and clicks nothing.
        manager->OnButton1Up();
        EXPECT_EQ(Log(), Take());
    }
}

TEST_F(ButtonUITaskTest, ActivationChangeRedrawsTheHeldButtonInTheNewLook)
{
    controller.mouse = OnButton1;
    manager->PressButton(1, true);
    EXPECT_EQ(Log({"draw 1 state 7", "capture+"}), Take());

    controller.active = false;
    manager->OnUIActivated();
    // The state number stays 7, so only the extra log entry proves that the activation change
    // caused a redraw.
    EXPECT_EQ(Log({"draw 1 state 7"}), Take());
    MoveTo(OnBackground);
    EXPECT_EQ(Log({"draw 1 state 6"}), Take());

    controller.active = true;
    manager->OnUIActivated();
    EXPECT_EQ(Log({"draw 1 state 5"}), Take());

    manager->OnButton1Up();
    EXPECT_EQ(Log({"capture-"}), Take());
}

TEST_F(ButtonUITaskTest, ReleaseInAnInactiveWindowDrawsTheInactiveLook)
{
    controller.mouse = OnButton2;
    manager->PressButton(2);
    // The flag changes without OnUIActivated, so the release itself has to look it up: state 1 is
    // drawn instead of 0.
    controller.active = false;
    Take();
    manager->OnButton1Up();
    EXPECT_EQ(Log({"capture-", "draw 2 state 1", "click 2"}), Take());
}

TEST_F(ButtonUITaskTest, AButtonWithoutMapItemDrawsNothingAndNeverClicks)
{
    controller.mouse = OnButton1;
    manager->PressButton(7);
    MoveTo(OnButton2);
    manager->OnButton1Up();
    EXPECT_EQ(Log({"capture+", "capture-"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));
}

// A click handler that failed left the task in the list, and every later press
// was then refused because a button task seemed to be running.
TEST_F(ButtonUITaskTest, AFailingClickStillEndsTheTask)
{
    manager->throwOnClick = true;
    controller.mouse = OnButton1;
    manager->PressButton(1);
    Take();
    // The exception reaches the caller, yet the log below shows the capture ended and the button
    // redrawn before the click threw.
    EXPECT_THROW(manager->OnButton1Up(), int);
    EXPECT_EQ(Log({"capture-", "draw 1 state 0", "click 1"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));
}

TEST_F(ButtonUITaskTest, ClearingTheSkinWhileHeldEndsTheCaptureOnce)
{
    controller.mouse = OnButton1;
    manager->PressButton(1);
    manager->ClearSkin();
    EXPECT_EQ(1, controller.capturesBegun);
    EXPECT_EQ(0, controller.captureDepth);
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeButton));
}

}  // namespace
}  // namespace uitest
