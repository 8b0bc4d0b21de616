#pragma once
// The context menu and the dialogs that open from the main window, as the
// controller is told about them: which resource, where, and how each menu item
// shows. They hold no state of their own beyond that.
#include "core/ResourceID.h"
#include "ui/DialogInfo.h"
#include "ui/MenuInfo.h"

class MainUIManager;

class MainUIManagerContextMenuInfo : public MenuInfo {
public:
    // The manager is borrowed; position is in screen coordinates.
    MainUIManagerContextMenuInfo(MainUIManager* manager, const SurfacePoint& position)
        : manager(manager), position(position) {}

    void GetMenuPosition(SurfacePoint& out) override { out = position; }
    int GetMenuID() override { return IDR_MAIN_CONTEXT_MENU; }
    int GetMenuItemState(int commandID) override;

private:
    MainUIManager* manager;
    SurfacePoint position;
};

template <int ID>
class MainUIManagerDlgInfo : public DialogInfo {
public:
    int GetDialogID() override { return ID; }
};

typedef MainUIManagerDlgInfo<IDD_ABOUT> MainUIManagerAboutDlgInfo;
typedef MainUIManagerDlgInfo<IDD_ABOUT_COVER> MainUIManagerAboutCurrentCoverDlgInfo;
typedef MainUIManagerDlgInfo<IDD_PREFERENCES> MainUIManagerPrefDlgInfo;
