#pragma once
// Window positions come from the settings file and from covers, so sums of them
// are taken wide and clamped to what a window coordinate can hold.
#include <cstdint>
#include <limits>

namespace WindowPosition {

inline int Clamp(int64_t value)
{
    const int64_t low = std::numeric_limits<int>::min();
    const int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

// a + b − c without overflow.
inline int Offset(int a, int b, int c = 0)
{
    return Clamp(static_cast<int64_t>(a) + b - c);
}

}  // namespace WindowPosition
