#pragma once
// Describes a context menu to UIController::ShowContextMenu: which menu resource,
// where to open it, and how each command shows. It runs no command itself.
#include "bitmap/SurfaceGeometry.h"

class MenuInfo {
public:
    // Flags of GetMenuItemState.
    enum ItemState {
        ItemDisabled = 1,
        ItemChecked = 2,
        ItemRadio = 4,
    };

    virtual ~MenuInfo() {}
    // Screen position at which the menu opens.
    virtual void GetMenuPosition(SurfacePoint& position) = 0;
    virtual int GetMenuID() = 0;
    virtual int GetMenuItemState(int commandID) = 0;
};
