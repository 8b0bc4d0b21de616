/*
 * Moves the window by the distance the mouse has gone since Start, which records both starting
 * positions in screen coordinates and takes the mouse capture. EndDrag gives the capture back and
 * removes the task, after which the object must not be used.
 */
#include "ui/MovingUITask.h"

#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/WindowPosition.h"

MovingUITask::MovingUITask() : manager(nullptr), startMouse{0, 0}, startWindow{0, 0}, capturing(false)
{
}

MovingUITask::~MovingUITask()
{
    EndCapture();
}

void MovingUITask::SetUIManager(UIManager* newManager)
{
    manager = newManager;
}

void MovingUITask::Start()
{
    UIController* controller = manager->GetUIController();
    controller->GetMouseScreenPosition(startMouse);
    SurfaceRect bounds;
    controller->GetWindowBounds(bounds);
    startWindow.x = bounds.left;
    startWindow.y = bounds.top;
    controller->BeginMouseCapture();
    capturing = true;
}

void MovingUITask::OnMouseMove()
{
    SurfacePoint mouse;
    UIController* controller = manager->GetUIController();
    controller->GetMouseScreenPosition(mouse);
    // Working from the start of the drag, not from the last move, keeps a position the controller
    // corrected from shifting the later ones.
    SurfacePoint position{WindowPosition::Offset(startWindow.x, mouse.x, startMouse.x),
                          WindowPosition::Offset(startWindow.y, mouse.y, startMouse.y)};
    controller->MoveWindowTo(position);
}

void MovingUITask::EndCapture()
{
    if (capturing) {
        capturing = false;
        manager->GetUIController()->EndMouseCapture();
    }
}

void MovingUITask::EndDrag()
{
    EndCapture();
    manager->RemoveTask(this);
}
