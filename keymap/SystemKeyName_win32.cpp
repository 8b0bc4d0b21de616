#include "keymap/SystemKeyName.h"

#include <windows.h>

bool GetSystemKeyName(uint32_t code, std::string& name)
{
    UINT scanCode = MapVirtualKeyA(code, 0 /* MAPVK_VK_TO_VSC */);
    if (scanCode == 0)
        return false;
    char buffer[128];
    // The extended-key bit (24) stays clear.
    int length = GetKeyNameTextA(static_cast<LONG>(scanCode << 16), buffer, sizeof buffer);
    if (length <= 0)
        return false;
    name.assign(buffer, static_cast<size_t>(length));
    return true;
}
