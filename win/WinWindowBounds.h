#pragma once
// A top-level window's screen rectangle as the settings record it: while it is
// minimized or maximized, the rectangle it will have when restored.
#include <windows.h>

#include "bitmap/SurfaceGeometry.h"

void GetNormalWindowBounds(HWND window, SurfaceRect& bounds);
