#pragma once
// A short-lived state machine of the main window (a press on a cover button, a
// hover fade, a window drag) that receives every user-interface event while it
// lives. Tasks get no mouse position with an event: they ask the UI manager's
// controller. A task never adds other tasks; the UI manager does that.

class UIManager;
class KeyEventParameter;

class UITask {
public:
    // Kinds reported by GetTaskType.
    enum TaskType {
        TypeMoving = 1,
        TypeButton = 2,
        TypeMouseHover = 3,
    };

    virtual ~UITask() {}
    virtual int GetTaskType() const = 0;
    // Called once, before the task is added; the manager is not owned.
    virtual void SetUIManager(UIManager* manager) = 0;
    // Called by the task manager right after the task joined its list.
    virtual void Start() = 0;
    virtual void OnMouseMove() = 0;
    virtual void OnButton1Down() = 0;
    virtual void OnButton1Up() = 0;
    virtual void OnButton2Down() = 0;
    virtual void OnButton2Up() = 0;
    // The main window became active or inactive.
    virtual void OnUIActivated() = 0;
    virtual void OnKeyDown(const KeyEventParameter* param) = 0;
    virtual void OnKeyUp(const KeyEventParameter* param) = 0;
    // The timer started through the controller fired; the main window has one.
    virtual void OnTimer() = 0;
};
