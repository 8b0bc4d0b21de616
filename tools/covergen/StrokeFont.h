#pragma once
// The covers' own label font: each glyph is a few strokes (straight lines and
// circular arcs) on a grid ten units high, drawn as round-capped lines with
// anti-aliased edges, so labels stay smooth at any size. It holds only the
// characters the cover labels use.
//
// Besides ASCII letters, digits and "+-=.", these codes stand for symbols:
// '*' times, '/' divide, '~' plus-minus, '<' backspace, '_' minimize bar.
#include <string>

#include "tools/covergen/Raster.h"

namespace CoverGen {

struct TextStyle {
    float capHeight;     // pixels for the ten grid units
    float strokeWidth;   // pixels
    float tracking;      // extra grid units between glyphs
};

float TextWidth(const std::string& text, const TextStyle& style);

// Draws text with its cap line at top; x is the left edge of the first glyph.
void DrawText(Canvas& canvas, const std::string& text, float x, float top, const TextStyle& style,
              const Paint& paint, float opacity = 1.0f);

// Centres the text on (cx, cy).
void DrawTextCentered(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style,
                      const Paint& paint, float opacity = 1.0f);

}  // namespace CoverGen
