#pragma once
// What the suite's Windows helpers print: UTF-8 from the wide calls' text, and
// one quoted line a shell can cut whatever the text holds.
#include <windows.h>

#include <string>

namespace ToolText {

// length -1 for a NUL-terminated text; null or nothing gives "".
inline std::string ToUtf8(const wchar_t* text, int length = -1)
{
    if (!text || length == 0)
        return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &result[0], size, nullptr, nullptr);
    if (length == -1)
        result.resize(static_cast<size_t>(size - 1));
    return result;
}

// Line ends and quotes are escaped so that every answer stays one line.
inline std::string Quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else if (c == '"' || c == '\\')
            result += std::string("\\") + c;
        else
            result += c;
    }
    return result + "\"";
}

}  // namespace ToolText
