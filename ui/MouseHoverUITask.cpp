/*
 * Blends a cover button between its normal and hot images by a counter that runs between 0 and
 * steps. The manager is set first, then the states and the button, and Start draws the first step
 * and starts the timer. Mouse moves and timer ticks both go through TrackMouse, which notices the
 * mouse entering or leaving the button's map item; the ticks carry the fade on in that direction.
 * Finish has the manager remove the task, so nothing may touch the object after it.
 */
#include "ui/MouseHoverUITask.h"

#include <cstdint>

#include "cover/ColorCodedSkin.h"
#include "cover/CoverWindowInfo.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"

MouseHoverUITask::MouseHoverUITask()
    : manager(nullptr),
      normalActiveState(0),
      normalInactiveState(0),
      hotActiveState(0),
      hotInactiveState(0),
      mapIndex(-1),
      buttonNumber(-1),
      steps(0),
      step(0),
      mouseInside(false),
      timerRunning(false)
{
}

MouseHoverUITask::~MouseHoverUITask()
{
    StopTimer();
}

void MouseHoverUITask::SetUIManager(UIManager* newManager)
{
    manager = newManager;
}

void MouseHoverUITask::SetStates(int normalActive, int normalInactive, int hotActive, int hotInactive)
{
    normalActiveState = normalActive;
    normalInactiveState = normalInactive;
    hotActiveState = hotActive;
    hotInactiveState = hotInactive;
}

void MouseHoverUITask::SetButton(int number, int stepCount)
{
    buttonNumber = number;
    // The weight is step * 256 / steps, so no step count may be zero; the count
    // comes from a cover and is bounded as the cover's own is.
    steps = stepCount < 1 ? 1 : stepCount > CoverWindowInfo::MaxHottingSteps ? CoverWindowInfo::MaxHottingSteps
                                                                             : stepCount;
    mapIndex = manager->GetButtonMapIndex(number);
}

void MouseHoverUITask::Cancel()
{
    Finish();
}

void MouseHoverUITask::ShowStep()
{
    if (mapIndex == -1) {
        return;
    }
    UIController* controller = manager->GetUIController();
    bool active = controller->IsUIActive();
    int hot = active ? hotActiveState : hotInactiveState;
    int normal = active ? normalActiveState : normalInactiveState;
    ColorCodedSkin* skin = manager->GetSkin();
    if (skin != nullptr) {
        // The weight grows from 0 for the normal look to 256 for the hot one: step 1 of 4 gives
        // 64. The 64-bit product cannot overflow.
        skin->DrawBlendedPart(mapIndex, hot, normal, static_cast<unsigned>(int64_t(step) * 256 / steps));
    }
    controller->RedrawUI();
}

bool MouseHoverUITask::TrackMouse()
{
    SurfacePoint position;
    manager->GetCoverMousePosition(position);
    ColorCodedSkin* skin = manager->GetSkin();
    bool inside = skin != nullptr && mapIndex != -1 && skin->HitTest(position) == mapIndex;

    if (mouseInside && !inside) {
        mouseInside = false;
        if (step > 0) {
            --step;
            ShowStep();
            // False tells the caller to finish; while steps remain, the timer goes on fading out.
            return step != 0;
        }
    } else if (!mouseInside && inside) {
        mouseInside = true;
        if (step < steps) {
            ++step;
            ShowStep();
        }
    }
    return true;
}

void MouseHoverUITask::StopTimer()
{
    if (timerRunning) {
        // Cleared so that the destructor, which runs after Finish, does not stop the timer a
        // second time.
        timerRunning = false;
        manager->GetUIController()->StopTimer(0);
    }
}

void MouseHoverUITask::Finish()
{
    StopTimer();
    manager->RemoveTask(this);
}

void MouseHoverUITask::Start()
{
    // The task is created with the mouse already on the button, and step 0 would show no
    // highlight.
    step = 1;
    mouseInside = true;
    ShowStep();
    manager->GetUIController()->StartTimer(0, StepInterval);
    timerRunning = true;
}

void MouseHoverUITask::OnMouseMove()
{
    if (!TrackMouse()) {
        Finish();
    }
}

void MouseHoverUITask::OnTimer()
{
    if ((manager->GetButtonState(buttonNumber) & UIManager::ButtonDisabled) != 0 || !TrackMouse()) {
        Finish();
        return;
    }
    if (mouseInside && step < steps) {
        ++step;
        ShowStep();
    } else if (!mouseInside && step > 0) {
        --step;
        ShowStep();
        if (step == 0) {
            Finish();
        }
    }
}
