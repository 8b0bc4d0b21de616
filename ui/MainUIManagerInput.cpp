// The main UI manager's input side: mouse events into tasks, keys into button
// presses, button numbers into calculator inputs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ButtonNumber.h"
#include "core/TextEncoding.h"
#include "cover/ColorCodedSkin.h"
#include "cover/WindowState.h"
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
// Initializers are positional, so both tables must follow the field order of ButtonLooks; swapping
// two entries would still compile but show the wrong image.
const ButtonLooks kUnchecked = {WindowState::BackgroundActive, WindowState::BackgroundInactive, WindowState::Pressed,
                                 WindowState::HotActive, WindowState::HotInactive};
const ButtonLooks kChecked = {WindowState::CheckedActive, WindowState::CheckedInactive, WindowState::CheckedPressed,
                               WindowState::CheckedHotActive, WindowState::CheckedHotInactive};

}  // namespace

// Disabled wins over checked: the first test returns alone, so the two flags are never set
// together. A button is checked when the radix it stands for is the one on display.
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

// Minimize and Close act on the window. Other numbers are translated into an engine input, and a
// negative translation means there is none, so the click is dropped. Nothing here tests for a
// disabled button; OnKeyDown and PressButton do that before they call.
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

// While a drag or a button press is under way, OnMouseMove starts no highlight and OnButton1Down
// starts no second task.
bool MainUIManager::IsTaskHoldingTheMouse() const
{
    return FindTask(UITask::TypeMoving) || FindTask(UITask::TypeButton);
}

int MainUIManager::ButtonUnderMouse(int& mapIndex)
{
    // Set before the early return, so the caller gets a defined index even when the skin or face
    // is missing.
    mapIndex = -1;
    ColorCodedSkin* skin = GetSkin();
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
        // The cast relies on the type filter above: a task that reports TypeMouseHover must be a
        // MouseHoverUITask.
        MouseHoverUITask* hover = static_cast<MouseHoverUITask*>(task);
        if (hover->GetMapIndex() == mapIndex)
            return hover;
    }
    return nullptr;
}

void MainUIManager::CancelHoverTasks(int mapIndex)
{
    // Cancel deletes the task, so the search starts afresh each time instead of walking a list
    // that still holds the dead pointer.
    while (MouseHoverUITask* hover = FindHoverTask(mapIndex))
        hover->Cancel();
}

void MainUIManager::OnMouseMove()
{
    UIManager::OnMouseMove();
    if (IsTaskHoldingTheMouse() || !uiController || !GetSkin() || !face)
        return;
    // The base has just hit-tested this move's position for the tooltip; the
    // highlight starts on the same map item without asking the window again.
    int mapIndex = GetHoverItem();
    int number = face->FindButtonNumber(mapIndex);
    // A button that is already fading keeps its one task, which follows the mouse by itself; a
    // second one would draw over the same part.
    if (mapIndex == -1 || FindHoverTask(mapIndex) || number == -1 || (GetButtonState(number) & ButtonDisabled))
        return;
    const ButtonLooks& looks = IsChecked(number) ? kChecked : kUnchecked;
    std::unique_ptr<MouseHoverUITask> task(new MouseHoverUITask());
    task->SetUIManager(this);
    task->SetStates(looks.normalActive, looks.normalInactive, looks.hotActive, looks.hotInactive);
    // SetButton asks the manager for the map item, so it has to come after SetUIManager.
    task->SetButton(number, face->GetHottingSteps());
    AddTask(std::move(task));
}

void MainUIManager::OnButton1Down()
{
    UIManager::OnButton1Down();
    if (IsTaskHoldingTheMouse())
        return;
    int mapIndex;
    int number = ButtonUnderMouse(mapIndex);
    if (number != -1 && !(GetButtonState(number) & ButtonDisabled)) {
        // A highlight still fading would repaint the button on a later tick, over the pressed
        // look.
        CancelHoverTasks(mapIndex);
        const ButtonLooks& looks = IsChecked(number) ? kChecked : kUnchecked;
        std::unique_ptr<ButtonUITask> task(new ButtonUITask());
        task->SetUIManager(this);
        task->SetEventHandler(this);
        task->SetStates(looks.normalActive, looks.normalInactive, looks.pressed);
        task->SetButton(number);
        AddTask(std::move(task));
        return;
    }
    // Everything but an enabled button is a handle to drag the window by.
    if (host.GetAppSettings().IsMainWindowLocked())
        return;
    std::unique_ptr<MovingUITask> task(new MovingUITask());
    task->SetUIManager(this);
    AddTask(std::move(task));
}

void MainUIManager::OnButton2Down()
{
    UIManager::OnButton2Down();
    SurfacePoint position;
    uiController->GetMouseScreenPosition(position);
    MainUIManagerContextMenuInfo menu(this, position);
    uiController->ShowContextMenu(menu);
}

void MainUIManager::OnContextMenuKey()
{
    SurfaceRect bounds;
    uiController->GetWindowBounds(bounds);
    // A key press brings no mouse position with it, so the menu opens at the window's top left
    // corner.
    MainUIManagerContextMenuInfo menu(this, SurfacePoint{bounds.left, bounds.top});
    uiController->ShowContextMenu(menu);
}

void MainUIManager::OnUIActivated()
{
    // The tasks draw their parts again over the fresh face.
    RedrawAll();
    UIManager::OnUIActivated();
}

// Returns true only when the key has no mapped function and the clipboard handler does not take it
// either. A mapped key gives false even if its button is disabled or its function is no button
// number, and it never reaches the clipboard handler.
bool MainUIManager::OnKeyDown(const KeyEventParameter* param)
{
    UIManager::OnKeyDown(param);
    int function = keyMappingManager && param ? keyMappingManager->FindFunction(*param) : ButtonNumber::None;
    if (function == ButtonNumber::None)
        return !(param && HandleClipboardKey(*param));
    int number = function >= 0 && function < ButtonNumber::Count ? function : -1;
    if (number != -1 && !(GetButtonState(number) & ButtonDisabled)) {
        // FlashButton does nothing for a button without a map item, yet the click still follows,
        // so a key also works for a button the cover does not show.
        FlashButton(number);
        ButtonClicked(number);
    }
    return false;
}

// Unlike a mapped key, this needs the button to be on the cover. It returns false without any
// effect when the button has no map item or is disabled.
bool MainUIManager::PressButton(int buttonNumber)
{
    if (GetButtonMapIndex(buttonNumber) == -1 || (GetButtonState(buttonNumber) & ButtonDisabled))
        return false;
    FlashButton(buttonNumber);
    ButtonClicked(buttonNumber);
    return true;
}

int MainUIManager::GetPressedButton() const
{
    // As with the hover tasks, the cast depends on TypeButton being reported by ButtonUITask
    // alone.
    const ButtonUITask* task = static_cast<const ButtonUITask*>(FindTask(UITask::TypeButton));
    return task && task->IsShownPressed() ? task->GetButtonNumber() : -1;
}

void MainUIManager::FlashButton(int buttonNumber)
{
    int mapIndex = GetButtonMapIndex(buttonNumber);
    ColorCodedSkin* skin = GetSkin();
    if (mapIndex == -1 || !skin)
        return;
    CancelHoverTasks(mapIndex);
    // Callers flash first and click afterwards, so these are the looks from before the click takes
    // effect.
    const ButtonLooks& looks = IsChecked(buttonNumber) ? kChecked : kUnchecked;
    skin->DrawPart(mapIndex, looks.pressed);
    uiController->RedrawUI();
    uiController->Wait(kKeyFlashMilliseconds);
    // Activity is asked after the wait, so a window deactivated in the meantime gets its inactive
    // look.
    skin->DrawPart(mapIndex, IsActive() ? looks.normalActive : looks.normalInactive);
}

void MainUIManager::SetHoverItem(int mapIndex)
{
    std::string text;
    std::string tip;
    // For an item without a tip the text stays empty and is still handed on, replacing the tip of
    // the item the mouse was on before.
    if (face && face->FindToolTip(mapIndex, tip))
        UTF8ToMultiByteStringCRLF(text, tip.c_str());
    if (uiController)
        uiController->SetToolTipText(text);
    UIManager::SetHoverItem(mapIndex);
}
