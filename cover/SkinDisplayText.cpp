/*
 * Maps characters to cells of a font image and lays them from the right edge of the display
 * leftwards. Draw and CountDigits share GetGlyphArea and the same step, so the count matches the
 * cells that Draw can fill.
 */
#include "cover/SkinDisplayText.h"

#include "cover/ColorCodedSkin.h"
#include "cover/CoverPartInfo.h"
#include "cover/WindowState.h"

namespace {

// The display rectangle when glyphs can go into it. A font whose cells do not
// advance (width + charSpace below 1) gets no cells at all, so that counting
// them ends.
bool GetGlyphArea(const ColorCodedSkin& skin, int displayMapIndex, const CoverFontInfo& font, SurfaceRect& rect)
{
    if (!skin.GetPartRect(displayMapIndex, rect))
        return false;
    // Widened before subtracting, so extreme coordinates cannot overflow an int.
    if (static_cast<long long>(rect.bottom) - rect.top + 1 < font.GetHeight())
        return false;
    return font.GetWidth() >= 1 && static_cast<long long>(font.GetWidth()) + font.GetCharSpace() >= 1;
}

}  // namespace

namespace SkinDisplayText {

int GlyphIndex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c == '.')
        return 16;
    if (c == '-')
        return 17;
    return -1;
}

void Draw(ColorCodedSkin& skin, int displayMapIndex, const CoverFontInfo& font, const std::string& text,
          bool active)
{
    SurfaceRect rect;
    if (!skin.GetPartRect(displayMapIndex, rect))
        return;
    // Repainting the background first wipes the old digits, and it happens even when the font
    // cannot be drawn.
    skin.DrawPart(displayMapIndex, active ? WindowState::BackgroundActive : WindowState::BackgroundInactive);
    if (!GetGlyphArea(skin, displayMapIndex, font, rect))
        return;
    const long long width = font.GetWidth();
    const long long step = width + font.GetCharSpace();
    // With right 99 and width 10 the last cell covers 89..98.
    long long x = rect.right - width;
    // A character without a glyph still moves x by one step; text that does not fit loses its
    // leading characters.
    for (size_t i = text.size(); i > 0 && x >= rect.left; --i, x -= step) {
        int index = GlyphIndex(text[i - 1]);
        if (index < 0)
            continue;
        // Cells sit side by side in the font image: at width 10, "." (16) is taken from 160..169.
        long long sourceLeft = index * width;
        SurfaceRect source{static_cast<int>(sourceLeft), 0, static_cast<int>(sourceLeft + width - 1),
                           font.GetHeight() - 1};
        skin.DrawFontPart(SurfacePoint{static_cast<int>(x), rect.top}, 0, source, font.GetTransparentColor());
    }
}

int CountDigits(const ColorCodedSkin& skin, int displayMapIndex, const CoverFontInfo& font)
{
    SurfaceRect rect;
    if (!GetGlyphArea(skin, displayMapIndex, font, rect))
        return 0;
    const long long step = static_cast<long long>(font.GetWidth()) + font.GetCharSpace();
    long long span = static_cast<long long>(rect.right) - font.GetWidth() - rect.left;
    // Without this, a span of -5 would divide to 0 and count one cell.
    if (span < 0)
        return 0;
    // Left 0, right 99, width 10 and space 2 give 89 / 12 + 1 = 8 cells.
    return static_cast<int>(span / step + 1);
}

}  // namespace SkinDisplayText
