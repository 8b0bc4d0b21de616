#pragma once
// A top-level window's screen rectangle as the settings record it: while it is
// minimized or maximized, the rectangle it will have when restored.
#include <windows.h>

#include "bitmap/SurfaceGeometry.h"

class WinNormalBounds {
public:
    WinNormalBounds();

    // Offered every message of the window: notes where it stands while it is
    // neither minimized nor maximized.
    void Track(HWND window, UINT message);
    void Get(HWND window, SurfaceRect& bounds) const;

private:
    RECT normal;
    bool known;
};
