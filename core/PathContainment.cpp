#include "core/PathContainment.h"

#include "core/MultiByteText.h"

namespace {

// Both separators count on every platform: Windows takes either one.
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// "." is no step; any other name of only dots and spaces is refused, since
// Windows trims trailing dots and spaces and such a name might become "..".
enum StepKind { StepStay, StepUp, StepDown, StepRefused };

StepKind KindOfComponent(const std::string& name)
{
    if (name.empty() || name == ".")
        return StepStay;
    if (name == "..")
        return StepUp;
    if (name.find_first_not_of(". ") == std::string::npos)
        return StepRefused;
    return StepDown;
}

}  // namespace

bool StaysInsideFolder(const std::string& text)
{
    if (text.empty() || IsSeparator(text[0]))
        return false;
    int depth = 0;
    std::string name;
    const char* p = text.c_str();
    for (;;) {
        if (*p == ':')
            return false;
        if (*p == '\0' || IsSeparator(*p)) {
            switch (KindOfComponent(name)) {
            case StepRefused:
                return false;
            case StepUp:
                if (--depth < 0)
                    return false;
                break;
            case StepDown:
                ++depth;
                break;
            case StepStay:
                break;
            }
            name.clear();
            if (*p == '\0')
                break;
            ++p;
            continue;
        }
        const char* next = NextMultiByteChar(p);
        name.append(p, static_cast<size_t>(next - p));
        p = next;
    }
    return depth > 0;
}
