#include "win/WinScreenDpi.h"

namespace WinScreenDpi {

int ForWindow(HWND window)
{
    // Only Windows 10 has it; older systems have one DPI for every screen.
    typedef UINT(WINAPI * DpiForWindow)(HWND);
    static const DpiForWindow dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow && window) {
        UINT dpi = dpiForWindow(window);
        if (dpi > 0)
            return int(dpi);
    }
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace WinScreenDpi
