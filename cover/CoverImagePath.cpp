#include "cover/CoverImagePath.h"

#include <algorithm>

#include "core/CoverDefException.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string Upper(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return result;
}

// Windows opens these devices for any folder and any extension ("x\nul.bmp"),
// and reading one (CON, COM1) can block forever.
bool IsDeviceName(const std::string& component)
{
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    base = Upper(base);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;
    if (base.size() < 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0))
        return false;
    // The port number may also be a superscript 1, 2 or 3, in the ANSI code
    // page or in UTF-8.
    std::string number = base.substr(3);
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '9')
        return true;
    for (const char* superscript : {"\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}) {
        if (number == superscript)
            return true;
    }
    return false;
}

// Windows drops trailing dots and spaces from a component, so "..." and ". ."
// may reach the parent folder just as ".." does; they are counted as climbing.
// A component of dots and spaces with fewer than two dots stays where it is.
bool IsOnlyDotsAndSpaces(const std::string& component)
{
    return component.find_first_not_of(". ") == std::string::npos;
}

bool IsParentStep(const std::string& component)
{
    return IsOnlyDotsAndSpaces(component) && std::count(component.begin(), component.end(), '.') >= 2;
}

}  // namespace

namespace CoverImagePath {

bool IsSafe(const std::string& path)
{
    if (path.empty() || IsSeparator(path[0]) || path.find(':') != std::string::npos)
        return false;
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        std::string component = path.substr(start, end - start);
        if (IsParentStep(component)) {
            if (--depth < 0)
                return false;
        } else if (!IsOnlyDotsAndSpaces(component)) {
            if (IsDeviceName(component))
                return false;
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

void Check(const std::string& path)
{
    if (!IsSafe(path)) {
        std::string text = "The image path \"" + path +
                           "\" is not allowed: a cover may only name files inside its own folder.";
        throw new CoverDefValidateException(text.c_str());
    }
}

}  // namespace CoverImagePath
