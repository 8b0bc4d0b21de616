#include "win/WinLayeredWindowAPI.h"

WinLayeredWindowAPI::WinLayeredWindowAPI() : module(nullptr), function(nullptr) {}

WinLayeredWindowAPI::~WinLayeredWindowAPI()
{
    Unload();
}

void WinLayeredWindowAPI::Load()
{
    Unload();
    module = LoadLibraryA("user32.dll");
    if (module)
        function = reinterpret_cast<UpdateLayeredWindowFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "UpdateLayeredWindow")));
}

void WinLayeredWindowAPI::Unload()
{
    function = nullptr;
    if (module)
        FreeLibrary(module);
    module = nullptr;
}

BOOL WinLayeredWindowAPI::UpdateLayeredWindow(HWND window, HDC destination, POINT* destinationPoint, SIZE* size,
                                              HDC source, POINT* sourcePoint, COLORREF key,
                                              BLENDFUNCTION* blend, DWORD flags)
{
    if (!function)
        return FALSE;
    return function(window, destination, destinationPoint, size, source, sourcePoint, key, blend, flags);
}
