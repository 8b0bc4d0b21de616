/*
 * Both conversions measure first, size the string to the answer and convert in a second call; null
 * or empty input, or a failed measurement, leaves the result empty.
 */
#include "core/WideText.h"

#include <windows.h>

#include <new>

#include "core/Exception.h"

void WideToMultiByteString(std::string& out, const wchar_t* text, int units)
{
    try {
        out.clear();
        // The system call treats a counted length of 0 as an error, so it is answered here.
        if (!text || units == 0 || (units < 0 && !*text))
            return;
        int bytes = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
        if (bytes <= 0)
            return;
        out.resize(static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_ACP, 0, text, units, &out[0], bytes, nullptr, nullptr);
        // A counted length of -1 includes the terminator.
        if (units < 0)
            out.resize(static_cast<size_t>(bytes) - 1);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

void MultiByteToWideString(std::wstring& out, const char* text)
{
    try {
        out.clear();
        if (!text || !*text)
            return;
        int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        if (units <= 1)
            return;
        out.resize(static_cast<size_t>(units));
        MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], units);
        // The length -1 made the count include the terminator: "abc" measures 4 units and is cut
        // to 3.
        out.resize(static_cast<size_t>(units) - 1);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}
