#include "keymap/SystemKeyName.h"

#include <windows.h>

#include "core/WideText.h"

bool GetSystemKeyName(uint32_t code, std::string& name)
{
    UINT scanCode = MapVirtualKeyA(code, 0 /* MAPVK_VK_TO_VSC */);
    if (scanCode == 0)
        return false;
    // The wide call, so a name is cut by characters, never inside one, and
    // then put in the ANSI code page.
    wchar_t buffer[128];
    // The extended-key bit (24) stays clear on purpose, so keys that share a scan
    // code with the keypad read as their keypad twin (Left as "Num 4"); the
    // key-name file names those keys properly.
    int length = GetKeyNameTextW(static_cast<LONG>(scanCode << 16), buffer, sizeof buffer / sizeof buffer[0]);
    if (length <= 0)
        return false;
    WideToMultiByteString(name, buffer, length);
    return !name.empty();
}
