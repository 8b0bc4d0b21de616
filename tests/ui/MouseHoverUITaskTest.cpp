/*
 * Follows the highlight of a button under the mouse, step by step. Hover starts a task, which
 * draws its first step at once and begins a timer; ticks then raise the step while the mouse is on
 * the button and lower it once it has left. A step in between is logged as a blend of two looks
 * with a weight out of 256, and both ends as a plain draw. Tests often set the controller's mouse
 * directly, which sends no event, so the task learns of the new place at the next tick or move.
 * Take empties the log, so each expectation covers what happened since the one before.
 */
#include <climits>

#include "UITaskFixture.h"
#include "cover/CoverWindowInfo.h"

namespace uitest {
namespace {

class MouseHoverUITaskTest : public TaskTest {
protected:
    void Tick() { manager->OnTimer(); }
};

TEST_F(MouseHoverUITaskTest, FourStepsRiseBy64PerTickAndFallBackToTheEnd)
{
    controller.mouse = OnButton1;
    // Four steps make 256 / 4 = 64 per step: 64 at once, then 128, 192 and the full look, drawn as
    // state 8 instead of a blend.
    manager->Hover(1, 4);
    EXPECT_EQ(Log({"blend 1 8/0 64", "redraw", "timer+ 0 50"}), Take());
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Log({"blend 1 8/0 128", "redraw", "blend 1 8/0 192", "redraw", "draw 1 state 8", "redraw"}),
              Take());
    Tick();
    MoveTo(OnButton1);
    // At full neither a tick nor a move on the same button draws again, but the task stays and
    // waits for the mouse to leave.
    EXPECT_EQ(Log(), Take());

    // Leaving takes one step on the move and one per tick after it.
    MoveTo(OnBackground);
    EXPECT_EQ(Log({"blend 1 8/0 192", "redraw"}), Take());
    Tick();
    Tick();
    EXPECT_EQ(Log({"blend 1 8/0 128", "redraw", "blend 1 8/0 64", "redraw"}), Take());
    Tick();
    // The timer stops only when the plain look is back, and the task is gone with it.
    EXPECT_EQ(Log({"draw 1 state 0", "redraw", "timer- 0"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeMouseHover));
}

TEST_F(MouseHoverUITaskTest, ReturningDuringTheFadeOutReversesIt)
{
    controller.mouse = OnButton2;
    manager->Hover(2, 4);
    Tick();
    MoveTo(OnBackground);
    Take();
    MoveTo(OnButton2);
    // Hover and one tick reached step 2, leaving took it to 1, and returning lifts it to 2 again,
    // which is 2 * 64 = 128. The fade goes on from where it is instead of starting over.
    EXPECT_EQ(Log({"blend 2 8/0 128", "redraw"}), Take());
    Tick();
    EXPECT_EQ(Log({"blend 2 8/0 192", "redraw"}), Take());
    EXPECT_EQ(1, manager->CountTasks(UITask::TypeMouseHover));
}

TEST_F(MouseHoverUITaskTest, OneStepIsFullAtOnceAndEndsOnTheMoveThatLeaves)
{
    controller.mouse = OnButton1;
    manager->Hover(1, 1);
    EXPECT_EQ(Log({"draw 1 state 8", "redraw", "timer+ 0 50"}), Take());
    MoveTo(OnButton2);
    // From step 1 of 1 the move already reaches 0, so the task ends without waiting for a tick.
    EXPECT_EQ(Log({"draw 1 state 0", "redraw", "timer- 0"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeMouseHover));
}

TEST_F(MouseHoverUITaskTest, AButtonDisabledWhileHotLosesItsTaskOnTheNextTick)
{
    controller.mouse = OnButton2;
    manager->Hover(2, 4);
    Tick();
    Take();
    manager->buttonStates[2] = UIManager::ButtonDisabled;
    Tick();
    // No look is drawn: the hover must not put a plain look over the one of the disabled button.
    EXPECT_EQ(Log({"timer- 0"}), Take());
    EXPECT_EQ(0, manager->CountTasks(UITask::TypeMouseHover));
}

TEST_F(MouseHoverUITaskTest, ACheckedButtonInAnInactiveWindowFadesBetweenItsOwnLooks)
{
    controller.active = false;
    controller.mouse = OnButton1;
    manager->Hover(1, 2, true);
    EXPECT_EQ(Log({"blend 1 11/6 128", "redraw", "timer+ 0 50"}), Take());
    controller.active = true;
    manager->OnUIActivated();
    // Activation changes the pair of looks from 11/6 to 10/5 and redraws, but the weight stays at
    // 1 * 256 / 2 = 128, so it does not count as a step.
    EXPECT_EQ(Log({"blend 1 10/5 128", "redraw"}), Take());
}

TEST_F(MouseHoverUITaskTest, CancelStopsTheTimerAndLeavesTheDrawingAlone)
{
    controller.mouse = OnButton1;
    MouseHoverUITask* one = manager->Hover(1, 4);
    controller.mouse = OnButton2;
    manager->Hover(2, 4);
    Take();
    one->Cancel();
    // One stop only: the fade of button 2 keeps its own timer, and no draw is logged for the
    // cancelled one.
    EXPECT_EQ(Log({"timer- 0"}), Take());
    EXPECT_EQ(1, manager->CountTasks(UITask::TypeMouseHover));
    EXPECT_EQ(2, static_cast<MouseHoverUITask*>(manager->FindTask(UITask::TypeMouseHover))->GetButtonNumber());
}

TEST_F(MouseHoverUITaskTest, TwoFadesTickTogetherAndEachEndsOnItsOwn)
{
    controller.mouse = OnButton1;
    manager->Hover(1, 2);
    controller.mouse = OnButton2;
    manager->Hover(2, 2);
    Take();
    // On button 2: button 1 fades out and ends within this tick, button 2 goes
    // on to full; the list is compacted after the delivery.
    Tick();
    // Button 1 drops out of the list in the middle of the delivery, and button 2 must still get
    // this tick.
    EXPECT_EQ(Log({"draw 1 state 0", "redraw", "timer- 0", "draw 2 state 8", "redraw"}), Take());
    EXPECT_EQ(1, manager->CountTasks(UITask::TypeMouseHover));
}

TEST_F(MouseHoverUITaskTest, ClearingTheSkinStopsARunningTimerOnce)
{
    controller.mouse = OnButton1;
    manager->Hover(1, 4);
    manager->ClearSkin();
    // A depth of 0 catches both mistakes: a timer left running would give 1 and one stopped twice
    // -1.
    EXPECT_EQ(0, controller.timerDepth[0]);
}

// A cover asking for 2147483647 steps made step * 256 overflow int during a
// long hover; the count is bounded and the fade reaches full at the bound.
TEST_F(MouseHoverUITaskTest, AHugeStepCountFadesOverTheLongestFadeACoverMayHave)
{
    // Both counts lie above the bound, one just past it and one at the limit of int, and both must
    // fade exactly as the bound does.
    const int most = CoverWindowInfo::MaxHottingSteps;
    for (int steps : {most + 1, INT_MAX}) {
        SCOPED_TRACE(steps);
        controller.mouse = OnButton1;
        MouseHoverUITask* task = manager->Hover(1, steps);
        // Hover takes step 1 and the loop adds most - 3 more, so the fade stands at most - 2. The
        // next tick gives (most - 1) * 256 / most, cut to 255, and the one after it is full.
        for (int tick = 1; tick < most - 2; ++tick)
            Tick();
        Take();
        Tick();
        EXPECT_EQ(Log({"blend 1 8/0 255", "redraw"}), Take());
        Tick();
        EXPECT_EQ(Log({"draw 1 state 8", "redraw"}), Take());
        // Ends the task so that the second count starts from nothing on the same button.
        task->Cancel();
        Take();
    }
}

TEST_F(MouseHoverUITaskTest, ZeroStepsCountAsOne)
{
    controller.mouse = OnButton1;
    manager->Hover(1, 0);
    EXPECT_EQ(Log({"draw 1 state 8", "redraw", "timer+ 0 50"}), Take());
}

}  // namespace
}  // namespace uitest
