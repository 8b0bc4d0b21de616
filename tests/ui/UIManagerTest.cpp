/*
 * Drives the UI manager with fake mouse positions and reads the effects from the shared log: hover
 * reports, the answer to a key, and the order in which clearing the skin undoes running tasks.
 */
#include "UITaskFixture.h"

namespace uitest {
namespace {

class UIManagerTest : public TaskTest {};

TEST_F(UIManagerTest, MouseMovesReportEachChangeOfTheItemUnderTheMouse)
{
    SurfacePoint path[] = {OnButton1, OnButton1, OnButton2, OffWindow, OffWindow, OnBackground};
    for (const SurfacePoint& point : path) {
        controller.mouse = point;
        manager->OnMouseMove();
    }
    // Six moves give four entries, because the second move on button 1 and the second one off the
    // window change nothing.
    EXPECT_EQ(Log({"hover item 1", "hover item 2", "hover item -1", "hover item 0"}), log);
    EXPECT_EQ(0, manager->GetHoverItem());
}

TEST_F(UIManagerTest, TheGenericHalfLeavesEveryKeyToThePlatform)
{
    EXPECT_TRUE(manager->OnKeyDown(nullptr));
}

TEST_F(UIManagerTest, ClearSkinEndsTasksAndGivesTheAppearanceBack)
{
    controller.mouse = OnButton1;
    manager->OnMouseMove();
    manager->Hover(1, 4);
    manager->PressButton(1);
    // Drops what starting the tasks logged, so only the effects of ClearSkin are compared.
    log.clear();
    manager->ClearSkin();
    // The timer and the capture end before the appearance is disposed of, so the tasks end while
    // it still exists.
    EXPECT_EQ(Log({"timer- 0", "capture-", "dispose appearance"}), log);
    EXPECT_EQ(nullptr, manager->GetSkin());
    EXPECT_EQ(nullptr, manager->GetSkinAppearance());
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeButton));

    // Without a skin the hover check finds nothing under the mouse.
    log.clear();
    manager->OnMouseMove();
    EXPECT_EQ(Log({"hover item -1"}), log);
}

}  // namespace
}  // namespace uitest
