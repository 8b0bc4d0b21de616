#pragma once
// Generic half of a skinned window's logic: owns the skin and its appearance and
// the running UI tasks, and turns the window's events into task commands. What
// the buttons mean, which tasks to start and how a cover is loaded are left to
// the derived manager.
#include <memory>

#include "bitmap/SurfaceGeometry.h"
#include "ui/UIController.h"
#include "ui/UITaskManager.h"

class ColorCodedSkin;
class ColorCodedSkinAppearance;
class KeyEventParameter;
class KeyMappingManager;
class UITask;

class UIManager {
public:
    // Flags of GetButtonState.
    enum ButtonState {
        ButtonDisabled = 1,
        ButtonChecked = 2,
    };

    UIManager();
    // Clears the skin (tasks, skin, appearance).
    virtual ~UIManager();

    // Both are borrowed and must outlive the manager's use of them.
    virtual void Attach(UIController* controller, KeyMappingManager* keys);
    virtual void Create() = 0;
    virtual void Destroy();
    // Null while no cover is loaded.
    virtual ColorCodedSkin* GetSkin();
    virtual ColorCodedSkinAppearance* GetSkinAppearance();
    // Starts the task and holds it until it is removed.
    virtual void AddTask(std::unique_ptr<UITask> task);
    // Deletes the task; a task removing itself must touch nothing of its own after.
    virtual void RemoveTask(UITask* task);
    // -1 when the button has no map item.
    virtual int GetButtonMapIndex(int buttonNumber) = 0;
    // ButtonState flags.
    virtual int GetButtonState(int buttonNumber) = 0;
    virtual void OnMouseMove();
    virtual void OnButton1Down();
    virtual void OnButton1Up();
    virtual void OnButton2Down();
    virtual void OnButton2Up();
    virtual void OnUIActivated();
    // True when the platform should handle the key as usual.
    virtual bool OnKeyDown(const KeyEventParameter* param);
    virtual void OnKeyUp(const KeyEventParameter* param);
    // A tick of the timer the tasks start through the controller.
    virtual void OnTimer();
    // Ends every task, deletes the skin and gives the appearance back.
    virtual void ClearSkin();
    virtual void SetHoverItem(int mapIndex);
    virtual void LoadCover() = 0;

    // Null until Attach.
    UIController* GetUIController() const { return uiController; }
    KeyMappingManager* GetKeyMappingManager() const { return keyMappingManager; }
    int GetHoverItem() const { return hoverItem; }
    const SurfacePoint& GetBasePoint() const { return basePoint; }
    // The zoom the window shows the skin at, in percent.
    int GetZoom() const { return zoom; }
    // The mouse position as the cover pixel under it, for every hit test: the
    // map is never scaled, so hits at any zoom are those at 100 %.
    void GetCoverMousePosition(SurfacePoint& position) const;
    UITask* FindTask(int type) const { return taskManager.FindTask(type); }
    bool FindTasks(int type, std::vector<UITask*>& found) const { return taskManager.FindTasks(type, found); }

    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

protected:
    // The derived manager builds skins; this ends the tasks and the old skin as
    // UIManager::ClearSkin does and takes the new one with its appearance.
    void SetSkin(std::unique_ptr<ColorCodedSkin> newSkin, SkinAppearanceHolder newAppearance);
    // The skin keeps drawing through the new appearance; the shown one is handed back.
    SkinAppearanceHolder ReplaceSkinAppearance(SkinAppearanceHolder newAppearance);

    // Borrowed.
    UIController* uiController;
    KeyMappingManager* keyMappingManager;
    UITaskManager taskManager;
    // In window pixels, that is the cover's base point at the zoom.
    SurfacePoint basePoint;
    int hoverItem;
    int zoom;

private:
    std::unique_ptr<ColorCodedSkin> skin;
    SkinAppearanceHolder skinAppearance;
};
