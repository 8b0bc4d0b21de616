#include "core/CoverZoom.h"

#include <cstdint>
#include <cstdlib>

namespace {

int64_t FloorDivide(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int Clamp(int64_t value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int(value);
}

}  // namespace

namespace CoverZoom {

bool IsStep(int zoom)
{
    for (int step : Steps)
        if (step == zoom)
            return true;
    return false;
}

int Parse(const std::string& text)
{
    // Only the plain digits of a step count; "150%", " 150" or "0150" are not
    // what the program writes and fall back to the monitor's choice.
    if (text.empty() || text.size() > 3 || text[0] == '0')
        return Auto;
    for (char c : text)
        if (c < '0' || c > '9')
            return Auto;
    int zoom = std::atoi(text.c_str());
    return IsStep(zoom) ? zoom : Auto;
}

std::string Text(int setting)
{
    return IsStep(setting) ? std::to_string(setting) : std::string("auto");
}

int FromDpi(int dpi)
{
    // Distances in units of 1/96 percent keep halfway cases exact.
    int best = Steps[0];
    int64_t bestDistance = INT64_MAX;
    for (int step : Steps) {
        int64_t distance = std::llabs(int64_t(step) * BaseDpi - int64_t(dpi) * 100);
        if (distance <= bestDistance) {
            best = step;
            bestDistance = distance;
        }
    }
    return best;
}

int Resolve(int setting, int dpi)
{
    return IsStep(setting) ? setting : FromDpi(dpi);
}

int ToCover(int x, int zoom)
{
    return Clamp(FloorDivide(int64_t(x) * 100, zoom));
}

int WindowEdge(int x, int zoom)
{
    return Clamp(-FloorDivide(-int64_t(x) * zoom, 100));
}

}  // namespace CoverZoom
