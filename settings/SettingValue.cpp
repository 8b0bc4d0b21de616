/*
 * Turns paths, numbers and flags into the one UTF-8 text a setting is stored as, and parses that
 * text again on every read. Paths pass through the narrow encoding in both directions.
 */
#include "settings/SettingValue.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Path.h"
#include "core/TextEncoding.h"

SettingValue::SettingValue(const Path& path)
{
    std::string portable;
    path.GetPortable(portable);
    MultiByteToUTF8String(text, portable.c_str());
}

SettingValue::SettingValue(int32_t number)
{
    // The longest number, "-2147483648", takes 11 characters and a NUL, so 16 bytes hold every
    // int32_t.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(number));
    text = buffer;
}

SettingValue::SettingValue(bool flag) : text(flag ? "true" : "false") {}

void SettingValue::GetPath(Path& path) const
{
    std::string native;
    UTF8ToMultiByteString(native, text.c_str());
    path.AssignPortable(native);
}

int32_t SettingValue::GetInteger() const
{
    // strtol reads what "%ld" reads, but is defined for numbers out of range;
    // those are held at the nearest 32-bit value.
    long value = std::strtol(text.c_str(), nullptr, 10);
    // With a 64-bit long, "3000000000" arrives whole and is held at 2147483647; a 32-bit long has
    // already been clamped by strtol.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool SettingValue::GetBoolean() const
{
    return text == "true";
}
