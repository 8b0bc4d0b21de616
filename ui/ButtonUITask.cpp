#include "ui/ButtonUITask.h"

#include "cover/ColorCodedSkin.h"
#include "ui/ButtonUITaskEventHandler.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"

ButtonUITask::ButtonUITask()
    : manager(nullptr),
      eventHandler(nullptr),
      normalActiveState(0),
      normalInactiveState(0),
      pressedState(0),
      mapIndex(-1),
      buttonNumber(-1),
      lastState(-1),
      capturing(false)
{
}

ButtonUITask::~ButtonUITask()
{
    EndCapture();
}

void ButtonUITask::SetUIManager(UIManager* newManager)
{
    manager = newManager;
}

void ButtonUITask::SetStates(int normalActive, int normalInactive, int pressed)
{
    normalActiveState = normalActive;
    normalInactiveState = normalInactive;
    pressedState = pressed;
}

void ButtonUITask::SetButton(int number)
{
    buttonNumber = number;
    mapIndex = manager->GetButtonMapIndex(number);
}

void ButtonUITask::ShowState(bool pressed)
{
    if (mapIndex == -1) {
        return;
    }
    int look = pressedState;
    if (!pressed) {
        look = manager->GetUIController()->IsUIActive() ? normalActiveState : normalInactiveState;
    }
    if (look == lastState) {
        return;
    }
    lastState = look;
    ColorCodedSkin* skin = manager->GetSkin();
    if (skin != nullptr) {
        skin->DrawPart(mapIndex, look);
    }
}

bool ButtonUITask::IsMouseOverButton()
{
    SurfacePoint position;
    manager->GetCoverMousePosition(position);
    ColorCodedSkin* skin = manager->GetSkin();
    return skin != nullptr && mapIndex != -1 && skin->HitTest(position) == mapIndex;
}

void ButtonUITask::EndCapture()
{
    if (capturing) {
        capturing = false;
        manager->GetUIController()->EndMouseCapture();
    }
}

void ButtonUITask::Start()
{
    ShowState(true);
    manager->GetUIController()->BeginMouseCapture();
    capturing = true;
}

void ButtonUITask::OnMouseMove()
{
    ShowState(IsMouseOverButton());
}

void ButtonUITask::OnButton1Up()
{
    // The position is taken before the capture ends, while it still belongs to
    // the release.
    bool over = IsMouseOverButton();
    EndCapture();
    ShowState(false);

    UIManager* owner = manager;
    if (over && eventHandler != nullptr) {
        try {
            eventHandler->ButtonClicked(buttonNumber);
        } catch (...) {
            // A failing click must not leave the task behind: it would block every
            // later press.
            owner->RemoveTask(this);
            throw;
        }
    }
    owner->RemoveTask(this);
}

void ButtonUITask::Cancel()
{
    EndCapture();
    ShowState(false);
    manager->RemoveTask(this);
}

void ButtonUITask::OnUIActivated()
{
    lastState = -1;
    OnMouseMove();
}
