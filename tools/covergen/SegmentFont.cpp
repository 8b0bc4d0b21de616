/*
 * Draws seven-segment characters as plain pixel boxes. A glyph is a set of segment bits, and
 * DrawSegments turns the bits into boxes placed from the cell's metrics. The font image and the
 * faint unlit cells share that routine, so lit digits fall exactly on their ghosts when both use
 * the same metrics and position.
 */
#include "tools/covergen/SegmentFont.h"

namespace CoverGen {

namespace {

// One bit each, so a glyph is the sum of its segments.
enum Segment { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64, SegDot = 128 };

// a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
const int kGlyphSegments[18] = {
    SegA | SegB | SegC | SegD | SegE | SegF,         // 0
    SegB | SegC,                                     // 1
    SegA | SegB | SegG | SegE | SegD,                // 2
    SegA | SegB | SegG | SegC | SegD,                // 3
    SegF | SegG | SegB | SegC,                       // 4
    SegA | SegF | SegG | SegC | SegD,                // 5
    SegA | SegF | SegG | SegE | SegD | SegC,         // 6
    SegA | SegB | SegC,                              // 7
    SegA | SegB | SegC | SegD | SegE | SegF | SegG,  // 8
    SegA | SegB | SegC | SegD | SegF | SegG,         // 9
    SegA | SegB | SegC | SegE | SegF | SegG,         // A
    SegC | SegD | SegE | SegF | SegG,                // b
    SegA | SegD | SegE | SegF,                       // C
    SegB | SegC | SegD | SegE | SegG,                // d
    SegA | SegD | SegE | SegF | SegG,                // E
    SegA | SegE | SegF | SegG,                       // F
    SegDot,                                          // .
    SegG,                                            // -
};

// Full opacity replaces the pixel outright, which keeps the font image to two colours.
void FillBox(Canvas& c, int x0, int y0, int x1, int y1, Color ink, float opacity) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) c.Blend(x, y, ink, opacity);
}

void DrawSegments(Canvas& c, int ox, int oy, const SegmentMetrics& m, int segments, Color ink, float opacity) {
    const int w = m.inkWidth, h = m.height, t = m.thickness;
    const int mid = h / 2;
    // With a height of 16 and thickness of 2 the middle bar covers rows 7 and 8, leaving 5 rows
    // for each upright above and below it.
    const int g0 = mid - t / 2, g1 = g0 + t;
    // The horizontal bars stop short of the uprights, so no two of the seven boxes overlap and a
    // translucent ghost has no darker corners.
    if (segments & SegA) FillBox(c, ox + t, oy, ox + w - t, oy + t, ink, opacity);
    if (segments & SegG) FillBox(c, ox + t, oy + g0, ox + w - t, oy + g1, ink, opacity);
    if (segments & SegD) FillBox(c, ox + t, oy + h - t, ox + w - t, oy + h, ink, opacity);
    if (segments & SegF) FillBox(c, ox, oy + t, ox + t, oy + g0, ink, opacity);
    if (segments & SegB) FillBox(c, ox + w - t, oy + t, ox + w, oy + g0, ink, opacity);
    if (segments & SegE) FillBox(c, ox, oy + g1, ox + t, oy + h - t, ink, opacity);
    if (segments & SegC) FillBox(c, ox + w - t, oy + g1, ox + w, oy + h - t, ink, opacity);
    if (segments & SegDot) {
        int dotWidth = t + 1;
        // Centred in the ink width rather than the cell: with 8 and a dot of 3 it starts at column
        // 2.
        int x0 = ox + (w - dotWidth) / 2;
        FillBox(c, x0, oy + h - t, x0 + dotWidth, oy + h, ink, opacity);
    }
}

}  // namespace

Canvas MakeSegmentFontImage(const SegmentMetrics& m, Color ink, Color key) {
    Canvas c(m.width * 18, m.height, key);
    // A glyph's place in the image is its index in kGlyphSegments times the cell width, so the
    // table's order is the image's order.
    for (int i = 0; i < 18; ++i) DrawSegments(c, i * m.width, 0, m, kGlyphSegments[i], ink, 1.0f);
    return c;
}

void DrawSegmentGhost(Canvas& canvas, int x, int y, const SegmentMetrics& m, Color ink, float opacity) {
    // The decimal point is left out, since it would cross the bottom bar.
    DrawSegments(canvas, x, y, m, SegA | SegB | SegC | SegD | SegE | SegF | SegG, ink, opacity);
}

}  // namespace CoverGen
