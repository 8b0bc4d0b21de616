/*
 * Turns label text into filled shapes. DrawText looks up each character's strokes, moves a pen
 * along the line and gives the canvas one distance function per glyph, negative inside the ink.
 * TextWidth applies the same spacing rules without drawing, and DrawTextCentered depends on the
 * two agreeing, so a change to spacing must be made in both. Characters without a glyph are
 * skipped and take no room.
 */
#include "tools/covergen/StrokeFont.h"

#include <algorithm>
#include <map>
#include <vector>

namespace CoverGen {

namespace {

struct Stroke {
    bool arc;
    float a, b, c, d;       // line: x0, y0, x1, y1; arc: cx, cy, radius, unused
    int start, count;       // arc octants
    float weight;           // stroke width multiplier (dots are heavier)
};

struct Glyph {
    float width;
    std::vector<Stroke> strokes;
};

Stroke L(float x0, float y0, float x1, float y1) { return {false, x0, y0, x1, y1, 0, 0, 1.0f}; }
// The arc covers count octants of 45 degrees from start. In '2', start 4 and count 5 run from the
// left over the top to the lower right, ending at 3 + 3 * 0.707 = 5.12 on both axes, where the
// next line begins.
Stroke A(float cx, float cy, float r, int start, int count) { return {true, cx, cy, r, 0, start, count, 1.0f}; }
// A line whose two ends coincide, so the distance to it is the distance to a point and the stroke
// becomes a disc.
Stroke Dot(float x, float y) { return {false, x, y, x, y, 0, 0, 1.35f}; }

// Octants run clockwise from pointing right: 0 right, 2 down, 4 left, 6 up.
const std::map<char, Glyph>& Glyphs() {
    // y grows downwards, from 0 at the cap line to 10 at the baseline. The table is built on first
    // use and doesn't change afterwards, so the pointers Find returns stay valid.
    static const std::map<char, Glyph> glyphs = {
        {'0', {6, {A(3, 3, 3, 4, 4), A(3, 7, 3, 0, 4), L(0, 3, 0, 7), L(6, 3, 6, 7)}}},
        {'1', {6, {L(1.2f, 2.2f, 3.8f, 0), L(3.8f, 0, 3.8f, 10)}}},
        {'2', {6, {A(3, 3, 3, 4, 5), L(5.12f, 5.12f, 0, 10), L(0, 10, 6, 10)}}},
        {'3', {6, {L(0.3f, 0, 6, 0), L(6, 0, 2.6f, 4.1f), A(3, 7, 3, 6, 5)}}},
        {'4', {6.4f, {L(4.6f, 10, 4.6f, 0), L(4.6f, 0, 0, 7), L(0, 7, 6.4f, 7)}}},
        {'5', {6, {L(5.7f, 0, 1.1f, 0), L(1.1f, 0, 0.5f, 4.7f), A(3, 7, 3, 5, 6)}}},
        {'6', {6, {A(3, 7, 3, 0, 8), L(0.35f, 5.6f, 4.2f, 0)}}},
        {'7', {6, {L(0, 0, 6, 0), L(6, 0, 2, 10)}}},
        {'8', {6, {A(3, 2.4f, 2.4f, 0, 8), A(3, 7.35f, 2.65f, 0, 8)}}},
        {'9', {6, {A(3, 3, 3, 0, 8), L(5.65f, 4.4f, 1.8f, 10)}}},
        {'A', {6.4f, {L(0, 10, 3.2f, 0), L(3.2f, 0, 6.4f, 10), L(1.2f, 6.6f, 5.2f, 6.6f)}}},
        {'B', {5.8f, {L(0, 0, 0, 10), L(0, 0, 3.2f, 0), A(3.2f, 2.5f, 2.5f, 6, 4), L(0, 5, 3.4f, 5),
                      A(3.4f, 7.5f, 2.5f, 6, 4), L(0, 10, 3.4f, 10)}}},
        {'C', {6, {A(3.2f, 3.2f, 3.2f, 4, 3), L(0, 3.2f, 0, 6.8f), A(3.2f, 6.8f, 3.2f, 1, 3)}}},
        {'D', {6, {L(0, 0, 0, 10), L(0, 0, 2.8f, 0), L(0, 10, 2.8f, 10), A(2.8f, 3.2f, 3.2f, 6, 2),
                   L(6, 3.2f, 6, 6.8f), A(2.8f, 6.8f, 3.2f, 0, 2)}}},
        {'E', {5.4f, {L(0, 0, 0, 10), L(0, 0, 5.4f, 0), L(0, 5, 4.6f, 5), L(0, 10, 5.4f, 10)}}},
        {'F', {5.4f, {L(0, 0, 0, 10), L(0, 0, 5.4f, 0), L(0, 5, 4.6f, 5)}}},
        {'H', {6, {L(0, 0, 0, 10), L(6, 0, 6, 10), L(0, 5, 6, 5)}}},
        {'I', {0, {L(0, 0, 0, 10)}}},
        {'M', {7.4f, {L(0, 10, 0, 0), L(0, 0, 3.7f, 7), L(3.7f, 7, 7.4f, 0), L(7.4f, 0, 7.4f, 10)}}},
        {'N', {6, {L(0, 10, 0, 0), L(0, 0, 6, 10), L(6, 10, 6, 0)}}},
        {'O', {7, {A(3.5f, 3.5f, 3.5f, 4, 4), A(3.5f, 6.5f, 3.5f, 0, 4), L(0, 3.5f, 0, 6.5f),
                   L(7, 3.5f, 7, 6.5f)}}},
        {'R', {5.8f, {L(0, 0, 0, 10), L(0, 0, 3.2f, 0), A(3.2f, 2.7f, 2.7f, 6, 4), L(0, 5.4f, 3.2f, 5.4f),
                      L(3.0f, 5.4f, 5.8f, 10)}}},
        {'T', {6, {L(0, 0, 6, 0), L(3, 0, 3, 10)}}},
        {'V', {6.4f, {L(0, 0, 3.2f, 10), L(3.2f, 10, 6.4f, 0)}}},
        {'X', {6, {L(0, 0, 6, 10), L(6, 0, 0, 10)}}},
        {'+', {6, {L(0, 5, 6, 5), L(3, 2, 3, 8)}}},
        {'-', {6, {L(0, 5, 6, 5)}}},
        {'=', {6, {L(0, 3.4f, 6, 3.4f), L(0, 6.6f, 6, 6.6f)}}},
        {'*', {6, {L(0.5f, 2.5f, 5.5f, 7.5f), L(5.5f, 2.5f, 0.5f, 7.5f)}}},
        {'/', {6, {L(0, 5, 6, 5), Dot(3, 1.9f), Dot(3, 8.1f)}}},
        {'~', {6, {L(0, 3.6f, 6, 3.6f), L(3, 0.6f, 3, 6.6f), L(0, 9.4f, 6, 9.4f)}}},
        {'.', {1, {Dot(0.5f, 9.3f)}}},
        {'<', {9.4f, {L(2.9f, 1.4f, 9.4f, 1.4f), L(9.4f, 1.4f, 9.4f, 8.6f), L(9.4f, 8.6f, 2.9f, 8.6f),
                      L(2.9f, 8.6f, 0, 5), L(0, 5, 2.9f, 1.4f), L(4.6f, 3.3f, 7.4f, 6.7f),
                      L(7.4f, 3.3f, 4.6f, 6.7f)}}},
        {'_', {6, {L(0, 5, 6, 5)}}},
        {' ', {3, {}}},
    };
    return glyphs;
}

const Glyph* Find(char c) {
    auto it = Glyphs().find(c);
    return it == Glyphs().end() ? nullptr : &it->second;
}

}  // namespace

// The stroke width is added once because ink reaches half a stroke beyond the grid at each end;
// the zero-width 'I' gets its whole width from it. "DEC" in style {8, 1.5, 1} has 6 + 3 + 5.4 + 3
// + 6 = 23.4 units, so 23.4 * 0.8 + 1.5 = 20.22 pixels. Empty text still gives the stroke width.
float TextWidth(const std::string& text, const TextStyle& style) {
    float scale = style.capHeight / 10.0f;
    float units = 0;
    bool first = true;
    for (char c : text) {
        const Glyph* g = Find(c);
        if (!g) continue;
        if (!first) units += 2.0f + style.tracking;
        units += g->width;
        first = false;
    }
    return units * scale + style.strokeWidth;
}

void DrawText(Canvas& canvas, const std::string& text, float x, float top, const TextStyle& style,
              const Paint& paint, float opacity) {
    float scale = style.capHeight / 10.0f;
    float half = style.strokeWidth * 0.5f;
    // Half a stroke of inset puts the outer edge of the ink, not the centre of the stroke, at x;
    // originY does the same for top.
    float pen = x + half;
    float originY = top + half;
    bool first = true;
    for (char c : text) {
        const Glyph* g = Find(c);
        if (!g) continue;
        if (!first) pen += (2.0f + style.tracking) * scale;
        first = false;
        // A space has no strokes and only moves the pen.
        if (!g->strokes.empty()) {
            // The box is the glyph's grid area plus half a stroke all round, so new glyphs should
            // keep their strokes within their width and the ten units of height.
            Rect bounds{pen - half, originY - half, pen + g->width * scale + half, originY + 10 * scale + half};
            float ox = pen;
            auto distance = [&](float px, float py) {
                float best = 1e9f;
                for (const Stroke& s : g->strokes) {
                    float d;
                    if (s.arc) {
                        d = ArcDistance(px, py, ox + s.a * scale, originY + s.b * scale, s.c * scale, s.start, s.count);
                    } else {
                        d = SegmentDistance(px, py, ox + s.a * scale, originY + s.b * scale, ox + s.c * scale,
                                            originY + s.d * scale);
                    }
                    // The smallest distance joins all strokes into one shape. Filling them
                    // together keeps translucent paint from being laid twice where strokes meet.
                    best = std::min(best, d - half * s.weight);
                }
                return best;
            };
            canvas.FillShape(bounds, distance, paint, opacity);
        }
        pen += g->width * scale;
    }
}

void DrawTextCentered(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style,
                      const Paint& paint, float opacity) {
    float w = TextWidth(text, style);
    // The height is that of a full capital whatever the text, so labels share a baseline. Signs
    // such as '+' are drawn around grid height 5 and therefore still land on cy.
    float h = style.capHeight + style.strokeWidth;
    DrawText(canvas, text, cx - w * 0.5f, cy - h * 0.5f, style, paint, opacity);
}

}  // namespace CoverGen
