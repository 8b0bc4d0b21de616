#pragma once
// Drags the frameless main window with the mouse from a press on the cover until
// any mouse button event ends it. It holds the mouse capture for its whole life
// and ends it exactly once; keeping the window on a monitor is the controller's
// business.
#include "bitmap/SurfaceGeometry.h"
#include "ui/UITaskEmptyImpl.h"

class MovingUITask : public UITaskEmptyImpl {
public:
    MovingUITask();
    // Ends the capture if the task is deleted while still holding it.
    ~MovingUITask() override;

    int GetTaskType() const override { return TypeMoving; }
    void SetUIManager(UIManager* manager) override;

    void Start() override;
    void OnMouseMove() override;
    void OnButton1Up() override { EndDrag(); }
    void OnButton2Down() override { EndDrag(); }
    void OnButton2Up() override { EndDrag(); }

private:
    void EndCapture();
    void EndDrag();

    UIManager* manager;
    // Screen positions when the drag began.
    SurfacePoint startMouse;
    SurfacePoint startWindow;
    bool capturing;
};
