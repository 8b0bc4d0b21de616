#pragma once
// Follows one press of a cover button from the primary button going down until
// it comes up: the button looks pressed while the mouse is over it and released
// while it is off, and a click is reported only for a release over the button.
// The secondary button or any key cancels the press without a click. It holds the
// mouse capture for its whole life and ends it exactly once.
#include "ui/UITaskEmptyImpl.h"

class ButtonUITaskEventHandler;

class ButtonUITask : public UITaskEmptyImpl {
public:
    ButtonUITask();
    // Ends the capture if the task is deleted while still holding it.
    ~ButtonUITask() override;

    int GetTaskType() const override { return TypeButton; }
    void SetUIManager(UIManager* manager) override;
    // Window states (WindowState): the background ones and Pressed for an
    // unchecked button, their checked forms for a checked one.
    void SetStates(int normalActive, int normalInactive, int pressed);
    // Needs the manager: looks up the button's map item.
    void SetButton(int buttonNumber);
    // Borrowed; null reports no click.
    void SetEventHandler(ButtonUITaskEventHandler* handler) { eventHandler = handler; }

    void Start() override;
    void OnMouseMove() override;
    void OnButton1Up() override;
    void OnButton2Down() override { Cancel(); }
    void OnButton2Up() override { Cancel(); }
    void OnKeyDown(const KeyEventParameter*) override { Cancel(); }
    void OnKeyUp(const KeyEventParameter*) override { Cancel(); }
    void OnUIActivated() override;

    int GetButtonNumber() const { return buttonNumber; }
    int GetMapIndex() const { return mapIndex; }
    // Whether the button is drawn pressed now (the mouse is over it).
    bool IsShownPressed() const { return lastState == pressedState && lastState != -1; }

private:
    void ShowState(bool pressed);
    bool IsMouseOverButton();
    void EndCapture();
    void Cancel();

    UIManager* manager;
    ButtonUITaskEventHandler* eventHandler;
    int normalActiveState;
    int normalInactiveState;
    int pressedState;
    int mapIndex;
    int buttonNumber;
    int lastState;
    bool capturing;
};
