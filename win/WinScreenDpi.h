#pragma once
// The DPI of the screen a window is on, asked the best way the system offers:
// the window's own DPI where the system knows one per monitor, else the
// screen's logical pixels per inch.
#include <windows.h>

namespace WinScreenDpi {

int ForWindow(HWND window);

}  // namespace WinScreenDpi
