/*
 * Passes window events to the tasks and owns the skin together with its appearance. Each event
 * becomes a command that the task manager dispatches; a mouse move then also updates the hovered
 * item. Attach must come before a call that needs the mouse position, and setting or clearing a
 * skin removes all tasks.
 */
#include "ui/UIManager.h"

#include <utility>

#include "core/CoverZoom.h"
#include "cover/ColorCodedSkin.h"
#include "ui/UIController.h"

UIManager::UIManager()
    : uiController(nullptr),
      keyMappingManager(nullptr),
      basePoint{0, 0},
      hoverItem(-1),
      zoom(100)
{
}

UIManager::~UIManager()
{
    // The qualified call picks this class's version, as derived parts are already destroyed here.
    UIManager::ClearSkin();
}

void UIManager::Attach(UIController* controller, KeyMappingManager* keys)
{
    uiController = controller;
    keyMappingManager = keys;
}

void UIManager::Destroy()
{
    ClearSkin();
}

ColorCodedSkin* UIManager::GetSkin()
{
    return skin.get();
}

ColorCodedSkinAppearance* UIManager::GetSkinAppearance()
{
    return skinAppearance.get();
}

void UIManager::AddTask(std::unique_ptr<UITask> task)
{
    taskManager.AddTask(std::move(task));
}

void UIManager::RemoveTask(UITask* task)
{
    taskManager.RemoveTask(task);
}

void UIManager::OnMouseMove()
{
    UITaskManager::MouseMoveCommand command;
    taskManager.Dispatch(command);

    if (uiController == nullptr) {
        return;
    }
    SurfacePoint position;
    GetCoverMousePosition(position);
    // Looked up after the dispatch, so it uses whatever skin the tasks left. Without a skin the
    // index is -1, and SetHoverItem runs only when the item differs from the last one.
    int index = skin ? skin->HitTest(position) : -1;
    if (index != hoverItem) {
        SetHoverItem(index);
    }
}

void UIManager::GetCoverMousePosition(SurfacePoint& position) const
{
    uiController->GetMousePosition(position);
    position.x = CoverZoom::ToCover(position.x, zoom);
    position.y = CoverZoom::ToCover(position.y, zoom);
}

void UIManager::OnButton1Down()
{
    UITaskManager::Button1DownCommand command;
    taskManager.Dispatch(command);
}

void UIManager::OnButton1Up()
{
    UITaskManager::Button1UpCommand command;
    taskManager.Dispatch(command);
}

void UIManager::OnButton2Down()
{
    UITaskManager::Button2DownCommand command;
    taskManager.Dispatch(command);
}

void UIManager::OnButton2Up()
{
    UITaskManager::Button2UpCommand command;
    taskManager.Dispatch(command);
}

void UIManager::OnUIActivated()
{
    UITaskManager::UIActivatedCommand command;
    taskManager.Dispatch(command);
}

bool UIManager::OnKeyDown(const KeyEventParameter* param)
{
    UITaskManager::KeyDownCommand command(param);
    taskManager.Dispatch(command);
    // True for every key, whether or not a task used it.
    return true;
}

void UIManager::OnKeyUp(const KeyEventParameter* param)
{
    UITaskManager::KeyUpCommand command(param);
    taskManager.Dispatch(command);
}

void UIManager::OnTimer()
{
    UITaskManager::TimerEventCommand command;
    taskManager.Dispatch(command);
}

void UIManager::ClearSkin()
{
    // Tasks first: they may still draw on the skin or release capture and timers.
    taskManager.RemoveAllTasks();
    skin.reset();
    skinAppearance.reset();
}

void UIManager::SetSkin(std::unique_ptr<ColorCodedSkin> newSkin, SkinAppearanceHolder newAppearance)
{
    // The old appearance goes back to its controller before the new pair is stored.
    UIManager::ClearSkin();
    skin = std::move(newSkin);
    skinAppearance = std::move(newAppearance);
}

SkinAppearanceHolder UIManager::ReplaceSkinAppearance(SkinAppearanceHolder newAppearance)
{
    // The swap exchanges the disposers too, so each appearance keeps its own controller; the
    // caller receives the old one and decides when it is given back.
    std::swap(skinAppearance, newAppearance);
    return newAppearance;
}

void UIManager::SetHoverItem(int mapIndex)
{
    hoverItem = mapIndex;
}
