#pragma once
// Draws the calculator's display text with a cover's digit font through the
// skin, right-aligned in the display item's rectangle, and tells how many glyph
// cells fit there. It holds nothing; the text itself comes from the engine.
#include <string>

class ColorCodedSkin;
class CoverFontInfo;

namespace SkinDisplayText {

// Redraws the display item in the active or inactive background state, then
// lays the glyphs from the last character leftwards. Characters other than 0-9,
// A-F, a-f, "." and "-" leave their cell empty. A display lower than a glyph
// shows none.
void Draw(ColorCodedSkin& skin, int displayMapIndex, const CoverFontInfo& font, const std::string& text,
          bool active);

// Cells that fit: 0 when the display is lower than a glyph or has no part.
int CountDigits(const ColorCodedSkin& skin, int displayMapIndex, const CoverFontInfo& font);

// 0-15 for the digits, 16 for ".", 17 for "-", -1 for anything else.
int GlyphIndex(char c);

}  // namespace SkinDisplayText
