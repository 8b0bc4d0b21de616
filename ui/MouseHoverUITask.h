#pragma once
// Fades the hover highlight of one cover button in while the mouse is over it
// and out after it leaves, one step per timer tick; the task ends once the
// highlight is gone or the button becomes disabled. It runs timer 0 for its whole
// life and stops it exactly once.
#include "ui/UITaskEmptyImpl.h"

class MouseHoverUITask : public UITaskEmptyImpl {
public:
    // Milliseconds between two fade steps.
    static const int StepInterval = 50;

    MouseHoverUITask();
    // Stops the timer if the task is deleted while it still runs.
    ~MouseHoverUITask() override;

    int GetTaskType() const override { return TypeMouseHover; }
    void SetUIManager(UIManager* manager) override;
    // Window states (WindowState): the background and hot ones for an unchecked
    // button, their checked forms for a checked one.
    void SetStates(int normalActive, int normalInactive, int hotActive, int hotInactive);
    // Needs the manager: looks up the button's map item. Fewer than one step
    // counts as one.
    void SetButton(int buttonNumber, int steps);
    // Ends the task at once, leaving the button as last drawn; the task is deleted.
    void Cancel();

    void Start() override;
    void OnMouseMove() override;
    void OnTimer() override;
    void OnUIActivated() override { ShowStep(); }

    int GetButtonNumber() const { return buttonNumber; }
    int GetMapIndex() const { return mapIndex; }

private:
    void ShowStep();
    // False once the mouse left and the highlight is gone.
    bool TrackMouse();
    void StopTimer();
    // Stops the timer and deletes the task.
    void Finish();

    UIManager* manager;
    int normalActiveState;
    int normalInactiveState;
    int hotActiveState;
    int hotInactiveState;
    int mapIndex;
    int buttonNumber;
    int steps;
    int step;
    bool mouseInside;
    bool timerRunning;
};
