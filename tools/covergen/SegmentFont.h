#pragma once
// Seven-segment digits drawn pixel by pixel, so the display font is crisp at
// its real size and has no blended edge pixels that would show the font
// image's transparent colour as a fringe.
#include "tools/covergen/Raster.h"

namespace CoverGen {

struct SegmentMetrics {
    int width;       // cell width
    int height;      // cell height
    int thickness;   // segment thickness
    int inkWidth;    // width of the lit part, from the cell's left; the rest keeps digits apart
};

// The 18 glyphs "0".."9", "A".."F", ".", "-" side by side on the key colour.
Canvas MakeSegmentFontImage(const SegmentMetrics& m, Color ink, Color key);

// Draws every segment of a cell at (x, y) (the faint unlit segments of an LCD).
void DrawSegmentGhost(Canvas& canvas, int x, int y, const SegmentMetrics& m, Color ink, float opacity);

}  // namespace CoverGen
