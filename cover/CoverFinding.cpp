/*
 * Builds the text of findings: the printed line, which also serves as the key for sorting and
 * equality, and the notation for colors and points.
 */
#include "cover/CoverFinding.h"

#include <cstdio>

std::string CoverFinding::Format() const
{
    return file + (severity == Error ? ": error: " : ": warning: ") + text;
}

namespace CoverFindingText {

std::string Color(const ColorValue& color)
{
    // The longest form, such as "#FFFFFF (alpha 254)", takes 19 characters and the terminator.
    char text[32];
    if (color.alpha == 255)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X (alpha %d)", color.red, color.green, color.blue,
                      color.alpha);
    return text;
}

std::string Point(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace CoverFindingText
