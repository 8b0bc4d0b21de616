#pragma once
// Base of the concrete tasks: every event does nothing, so a task overrides only
// the events it cares about. Kind, manager and start stay for the task to define.
#include "ui/UITask.h"

class UITaskEmptyImpl : public UITask {
public:
    void OnMouseMove() override {}
    void OnButton1Down() override {}
    void OnButton1Up() override {}
    void OnButton2Down() override {}
    void OnButton2Up() override {}
    void OnUIActivated() override {}
    void OnKeyDown(const KeyEventParameter*) override {}
    void OnKeyUp(const KeyEventParameter*) override {}
    void OnTimer() override {}
};
