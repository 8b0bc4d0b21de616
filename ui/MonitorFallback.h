#pragma once
// The answers of the one primary monitor that stands in for the monitor list on
// systems without the multi-monitor functions: which rectangles it claims and
// what it reports about itself. Knows no window system; the Windows compatibility
// layer asks it with the screen size and work area it reads.
#include <cstdint>

#include "bitmap/SurfaceGeometry.h"

namespace MonitorFallback {

// The system's "default to" flags of a monitor query.
enum { DefaultToNull = 0, DefaultToPrimary = 1, DefaultToNearest = 2 };

// The size field of the plain and of the extended monitor information block.
const uint32_t InfoSize = 40;
const uint32_t ExtendedInfoSize = 72;
// Device name of the primary in the extended block.
extern const char* const DeviceName;

// True when the rectangle (right and bottom exclusive) reaches into the screen
// 0,0 to width,height.
bool IsOnScreen(const SurfaceRect& rect, int screenWidth, int screenHeight);
// True when a query for rect with those flags answers the primary, false for none.
bool ClaimsRect(const SurfaceRect& rect, unsigned flags, int screenWidth, int screenHeight);

struct Info {
    SurfaceRect monitor;
    SurfaceRect workArea;
    bool primary;
    bool hasDeviceName;
};
// What the primary reports into a block whose size field is sizeField: false for a
// block smaller than the plain one.
bool Describe(uint32_t sizeField, int screenWidth, int screenHeight, const SurfaceRect& workArea, Info& info);

}  // namespace MonitorFallback
