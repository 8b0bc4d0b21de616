#include "keymap/SystemKeyName.h"

#include <windows.h>

bool GetSystemKeyName(uint32_t code, std::string& name)
{
    UINT scanCode = MapVirtualKeyA(code, 0 /* MAPVK_VK_TO_VSC */);
    if (scanCode == 0)
        return false;
    char buffer[128];
    // The extended-key bit (24) stays clear on purpose, so keys that share a scan
    // code with the keypad read as their keypad twin (Left as "Num 4"); the
    // key-name file names those keys properly.
    int length = GetKeyNameTextA(static_cast<LONG>(scanCode << 16), buffer, sizeof buffer);
    if (length <= 0)
        return false;
    name.assign(buffer, static_cast<size_t>(length));
    return true;
}
