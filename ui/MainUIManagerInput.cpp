// The main UI manager's input side: mouse events into tasks, keys into button
// presses, button numbers into calculator inputs.
#include <string>
#include <vector>

#include "core/ButtonNumber.h"
#include "core/Exception.h"
#include "core/TextEncoding.h"
#include "cover/ColorCodedSkin.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/MainWindowKeyFunc.h"
#include "settings/AppSettings.h"
#include "ui/ButtonUITask.h"
#include "ui/CoverFace.h"
#include "ui/MainUIHost.h"
#include "ui/MainUIManager.h"
#include "ui/MainUIManagerInfo.h"
#include "ui/MouseHoverUITask.h"
#include "ui/MovingUITask.h"
#include "ui/UIController.h"

namespace {

// The looks of a button in the skin's state images.
struct ButtonLooks {
    int normalActive;
    int normalInactive;
    int pressed;
    int hotActive;
    int hotInactive;
};
const ButtonLooks kUnchecked = {0, 1, 2, 8, 9};
const ButtonLooks kChecked = {5, 6, 7, 10, 11};

}  // namespace

int MainUIManager::GetButtonState(int buttonNumber)
{
    if (!KeyFunc::IsEnabledInRadix(buttonNumber, displayRadix))
        return ButtonDisabled;
    return RadixOfButton(buttonNumber) == displayRadix ? ButtonChecked : 0;
}

bool MainUIManager::IsChecked(int buttonNumber)
{
    return (GetButtonState(buttonNumber) & ButtonChecked) != 0;
}

void MainUIManager::ButtonClicked(int buttonNumber)
{
    if (buttonNumber == ButtonNumber::Minimize) {
        uiController->MinimizeUI();
    } else if (buttonNumber == ButtonNumber::Close) {
        uiController->CloseUI();
    } else {
        int input = KeyFunc::EngineInput(buttonNumber);
        if (input >= 0)
            calcCore.Input(static_cast<CalcCore::InputCode>(input));
    }
}

bool MainUIManager::IsTaskHoldingTheMouse() const
{
    return FindTask(UITask::TypeMoving) || FindTask(UITask::TypeButton);
}

int MainUIManager::ButtonUnderMouse(int& mapIndex)
{
    mapIndex = -1;
    if (!skin || !face)
        return -1;
    SurfacePoint position;
    GetCoverMousePosition(position);
    mapIndex = skin->HitTest(position);
    return face->FindButtonNumber(mapIndex);
}

MouseHoverUITask* MainUIManager::FindHoverTask(int mapIndex) const
{
    std::vector<UITask*> hovers;
    FindTasks(UITask::TypeMouseHover, hovers);
    for (UITask* task : hovers) {
        MouseHoverUITask* hover = static_cast<MouseHoverUITask*>(task);
        if (hover->GetMapIndex() == mapIndex)
            return hover;
    }
    return nullptr;
}

void MainUIManager::CancelHoverTasks(int mapIndex)
{
    while (MouseHoverUITask* hover = FindHoverTask(mapIndex))
        hover->Cancel();
}

void MainUIManager::OnMouseMove()
{
    UIManager::OnMouseMove();
    if (IsTaskHoldingTheMouse())
        return;
    int mapIndex;
    int number = ButtonUnderMouse(mapIndex);
    if (mapIndex == -1 || FindHoverTask(mapIndex) || number == -1 || (GetButtonState(number) & ButtonDisabled))
        return;
    const ButtonLooks& looks = IsChecked(number) ? kChecked : kUnchecked;
    MouseHoverUITask* task = new MouseHoverUITask();
    task->SetUIManager(this);
    task->SetStates(looks.normalActive, looks.normalInactive, looks.hotActive, looks.hotInactive);
    task->SetButton(number, face->GetHottingSteps());
    AddTask(task);
}

void MainUIManager::OnButton1Down()
{
    UIManager::OnButton1Down();
    if (IsTaskHoldingTheMouse())
        return;
    int mapIndex;
    int number = ButtonUnderMouse(mapIndex);
    if (number != -1 && !(GetButtonState(number) & ButtonDisabled)) {
        CancelHoverTasks(mapIndex);
        const ButtonLooks& looks = IsChecked(number) ? kChecked : kUnchecked;
        ButtonUITask* task = new ButtonUITask();
        task->SetUIManager(this);
        task->SetEventHandler(this);
        task->SetStates(looks.normalActive, looks.normalInactive, looks.pressed);
        task->SetButton(number);
        AddTask(task);
        return;
    }
    // Everything but an enabled button is a handle to drag the window by.
    if (host.GetAppSettings().IsMainWindowLocked())
        return;
    MovingUITask* task = new MovingUITask();
    task->SetUIManager(this);
    AddTask(task);
}

void MainUIManager::OnButton2Down()
{
    UIManager::OnButton2Down();
    SurfacePoint position;
    uiController->GetMouseScreenPosition(position);
    MainUIManagerContextMenuInfo menu(this, position);
    uiController->ShowContextMenu(menu);
}

void MainUIManager::OnUIActivated()
{
    // The tasks draw their parts again over the fresh face.
    RedrawAll();
    UIManager::OnUIActivated();
}

bool MainUIManager::OnKeyDown(const KeyEventParameter* param)
{
    // Keys arrive from the message loop's filter, outside every window
    // procedure, so a failure is shown here instead of ending the loop.
    try {
        return HandleKey(param);
    } catch (Exception* e) {
        host.ReportException(e);
        return false;
    }
}

bool MainUIManager::HandleKey(const KeyEventParameter* param)
{
    UIManager::OnKeyDown(param);
    int function = keyMappingManager && param ? keyMappingManager->FindFunction(*param) : ButtonNumber::None;
    if (function == ButtonNumber::None)
        return !(param && HandleClipboardKey(*param));
    int number = function >= 0 && function < ButtonNumber::Count ? function : -1;
    if (number != -1 && !(GetButtonState(number) & ButtonDisabled)) {
        FlashButton(number);
        ButtonClicked(number);
    }
    return false;
}

void MainUIManager::FlashButton(int buttonNumber)
{
    int mapIndex = GetButtonMapIndex(buttonNumber);
    if (mapIndex == -1 || !skin)
        return;
    CancelHoverTasks(mapIndex);
    const ButtonLooks& looks = IsChecked(buttonNumber) ? kChecked : kUnchecked;
    skin->DrawPart(mapIndex, looks.pressed);
    uiController->RedrawUI();
    uiController->Wait(kKeyFlashMilliseconds);
    skin->DrawPart(mapIndex, IsActive() ? looks.normalActive : looks.normalInactive);
}

void MainUIManager::SetHoverItem(int mapIndex)
{
    std::string text;
    std::string tip;
    if (face && face->FindToolTip(mapIndex, tip))
        UTF8ToMultiByteStringCRLF(text, tip.c_str());
    if (uiController)
        uiController->SetToolTipText(text);
    UIManager::SetHoverItem(mapIndex);
}
