/*
 * Drags a window with the mouse and checks the positions it is sent to. Drag notes where the mouse
 * and the window are and begins the capture; later moves send the window to its first position
 * plus the way the mouse has gone, and a mouse button event or a cleared skin ends the capture.
 * The mouse and the window bounds therefore have to be set before Drag is called.
 */
#include <climits>
#include <functional>

#include "UITaskFixture.h"
#include "keymap/KeyEventParameter.h"

namespace uitest {
namespace {

class MovingUITaskTest : public TaskTest {
protected:
    void StartDrag()
    {
        // The mouse is given in screen points. Measured in window points, it would shift along
        // with the window it moves.
        controller.screenMouse = SurfacePoint{500, 300};
        controller.windowBounds = SurfaceRect{100, 200, 108, 204};
        manager->Drag();
    }
    void DragTo(int x, int y)
    {
        controller.screenMouse = SurfacePoint{x, y};
        manager->OnMouseMove();
    }
};

TEST_F(MovingUITaskTest, TheWindowFollowsTheMouseFromWhereTheDragBegan)
{
    StartDrag();
    DragTo(510, 295);
    DragTo(420, 330);
    // Both moves are measured from the start of the drag: 510 - 500 = 10 and 295 - 300 = -5 give
    // 110,195, then -80 and +30 give 20,230. Steps from the last position would add up any error.
    EXPECT_EQ(Log({"capture+", "move to 110,195", "move to 20,230"}), Take());
}

TEST_F(MovingUITaskTest, AnyMouseButtonEventEndsTheDragButKeysDoNot)
{
    KeyEventParameter key(0x41, 0);
    struct Case {
        const char* name;
        std::function<void(UIManager*)> event;
    } cases[] = {
        {"primary button up", [](UIManager* m) { m->OnButton1Up(); }},
        {"secondary button down", [](UIManager* m) { m->OnButton2Down(); }},
        {"secondary button up", [](UIManager* m) { m->OnButton2Up(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDrag();
        // Keys go first in each round, to show that the drag survives them and is ended by the
        // mouse event alone.
        manager->OnKeyDown(&key);
        manager->OnKeyUp(&key);
        EXPECT_EQ(1, manager->CountTasks(UITask::TypeMoving));
        Take();
        c.event(manager);
        EXPECT_EQ(Log({"capture-"}), Take());
        EXPECT_EQ(0, manager->CountTasks(UITask::TypeMoving));
        // A move after the end must leave the window where it is.
        DragTo(0, 0);
        EXPECT_EQ(Log(), Take());
    }
}

// A window near the integer limits (from a cover's base point or the settings
// file) dragged from 0,0 overflowed the int sum of the positions.
TEST_F(MovingUITaskTest, DragsNearTheIntegerLimitsAreComputedWideAndClamped)
{
    // The third row stays just within the limits and must not be clamped: INT_MAX - 2 - 1 is
    // 2147483644. In the last row the way of the mouse alone, INT_MAX - INT_MIN = 4294967295, is
    // more than an int holds, so the difference has to be wide and not just the sum.
    const struct {
        SurfacePoint window;
        SurfacePoint start;
        SurfacePoint to;
        const char* move;
    } cases[] = {
        {{INT_MAX, INT_MAX}, {0, 0}, {5, 7}, "move to 2147483647,2147483647"},
        {{INT_MIN, INT_MIN}, {0, 0}, {-5, -7}, "move to -2147483648,-2147483648"},
        {{INT_MAX - 2, INT_MIN + 2}, {0, 0}, {-1, 1}, "move to 2147483644,-2147483645"},
        {{0, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, "move to 2147483647,-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        controller.screenMouse = c.start;
        controller.windowBounds = SurfaceRect{c.window.x, c.window.y, c.window.x, c.window.y};
        manager->Drag();
        DragTo(c.to.x, c.to.y);
        manager->OnButton1Up();
        EXPECT_EQ(Log({"capture+", c.move, "capture-"}), Take());
    }
}

TEST_F(MovingUITaskTest, ClearingTheSkinMidDragEndsTheCaptureOnce)
{
    StartDrag();
    manager->ClearSkin();
    EXPECT_EQ(1, controller.capturesBegun);
    // Together with the one capture begun, a depth of 0 means exactly one end. A second one would
    // give -1.
    EXPECT_EQ(0, controller.captureDepth);
}

}  // namespace
}  // namespace uitest
