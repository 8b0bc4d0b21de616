/*
 * Names a key from fixed ranges and a list instead of asking a system, testing the ranges first.
 * It reads Windows virtual-key codes, and the caller's string is left alone when nothing matches.
 */
#include "keymap/SystemKeyName.h"

#include <cstdio>

namespace {

struct NamedKey {
    uint32_t code;
    const char* name;
};

// Names of the common Windows virtual keys, as a US keyboard labels them.
const NamedKey kNamedKeys[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},       {0x0D, "Enter"},      {0x10, "Shift"},
    {0x11, "Ctrl"},      {0x12, "Alt"},       {0x13, "Pause"},      {0x14, "Caps Lock"},
    {0x1B, "Esc"},       {0x20, "Space"},     {0x21, "Page Up"},    {0x22, "Page Down"},
    {0x23, "End"},       {0x24, "Home"},      {0x25, "Left"},       {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},      {0x2D, "Insert"},     {0x2E, "Delete"},
    {0x6A, "Num *"},     {0x6B, "Num +"},     {0x6D, "Num -"},      {0x6E, "Num Del"},
    {0x6F, "Num /"},     {0x90, "Num Lock"},  {0x91, "Scroll Lock"},
};

}  // namespace

bool GetSystemKeyName(uint32_t code, std::string& name)
{
    char buffer[16];
    // These codes equal the ASCII digits and capitals. Small letters are not covered: 0x61 is
    // keypad 1, not "a".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        name.assign(1, static_cast<char>(code));
        return true;
    }
    if (code >= 0x60 && code <= 0x69) {
        std::snprintf(buffer, sizeof buffer, "Num %u", static_cast<unsigned>(code - 0x60));
        name = buffer;
        return true;
    }
    // 0x70 is F1, so 0x7B gives 11 + 1, "F12"; the range ends at F24.
    if (code >= 0x70 && code <= 0x87) {
        std::snprintf(buffer, sizeof buffer, "F%u", static_cast<unsigned>(code - 0x70 + 1));
        name = buffer;
        return true;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) {
            name = key.name;
            return true;
        }
    }
    return false;
}
