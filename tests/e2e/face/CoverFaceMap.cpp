/*
 * Turns a cover's map image into a table of item indexes, one per pixel, and answers questions
 * about places on the face from it. The constructor parses the definition, loads the map and font
 * images and fills the table; after that nothing changes, so the queries can come in any order.
 * Searches for points and bounds scan the table through ItemAt. Reading the display takes the
 * cells from the bounds of the display's item and compares the font's glyphs with a screenshot
 * there, faded to the window's opacity.
 */
#include "CoverFaceMap.h"

#include <climits>
#include <cstdlib>
#include <map>

#include "PixelImage.h"
#include "bitmap/BMPFileLoader.h"
#include "bitmap/DIBColorLookup.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"

namespace {

const int GlyphCount = 18;
// The order is that of the glyphs in the font image: the character at index n is drawn in the n-th
// cell from the left.
const char GlyphCharacters[GlyphCount + 1] = "0123456789ABCDEF.-";
// Screen pixels of a partly opaque window are rounded once more than the
// preview's, and never by more than this.
const int ColorTolerance = 2;

// Keeps the slash so that an image name can be appended: "covers/a/x.def" gives "covers/a/", and a
// bare "x.def" gives an empty string, the current folder.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Gives colours the same alpha before they are compared or used as keys, so that only red, green
// and blue count.
ColorValue Opaque(ColorValue color)
{
    color.alpha = 255;
    return color;
}

// What a pixel of this colour looks like on screen at the opacity: premultiplied
// over black.
ColorValue Faded(const ColorValue& color, int opacity)
{
    // Adding 127 rounds to the nearest value: 201 at opacity 128 is 25728 / 255 = 100.9 and gives
    // 101. Opacity 255 leaves a channel unchanged.
    auto scale = [opacity](unsigned char value) { return static_cast<unsigned char>((value * opacity + 127) / 255); };
    return ColorValue(scale(color.red), scale(color.green), scale(color.blue));
}

bool Near(const ColorValue& a, const ColorValue& b)
{
    return std::abs(a.red - b.red) <= ColorTolerance && std::abs(a.green - b.green) <= ColorTolerance &&
           std::abs(a.blue - b.blue) <= ColorTolerance;
}

}  // namespace

CoverFaceMap::CoverFaceMap(const std::string& coverDefPath) : window(nullptr), width(0), height(0)
{
    CoverDefParser parser;
    parser.Parse(coverDefPath.c_str());
    coverDef = parser.DetachCoverDef();
    // Points into the definition, so coverDef has to live as long as this pointer is used.
    window = coverDef->GetCoverInfo(0)->GetMainWindowInfo();

    const std::string folder = FolderOf(coverDefPath);
    DIBitmap map;
    BMPFileLoader loader;
    loader.Load(map, folder + window->GetImagePath(CoverMainWindowInfo::MapSlot));
    loader.Load(font, folder + window->GetImagePath(CoverMainWindowInfo::FontSlot));

    // The first item of a colour wins, as in the program's hit test.
    std::map<unsigned, int> itemOfColor;
    // Going backwards lets a lower index overwrite a higher one: when items 2 and 5 share a
    // colour, 2 remains.
    for (int index = window->GetMapItemCount() - 1; index >= 0; --index)
        itemOfColor[Opaque(window->GetMapItem(index)->color).Packed()] = index;
    DIBColorLookup lookup(map);
    width = lookup.GetWidth();
    height = lookup.GetHeight();
    items.assign(static_cast<size_t>(width) * height, -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto found = itemOfColor.find(Opaque(lookup.GetColorAt(x, y)).Packed());
            if (found != itemOfColor.end())
                items[static_cast<size_t>(y) * width + x] = found->second;
        }
    }
}

// Defined here, where CoverDef is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
CoverFaceMap::~CoverFaceMap() = default;

int CoverFaceMap::ItemAt(int x, int y) const
{
    // Points outside the map count as no item, which FindTransparentCorner relies on when its
    // bands leave the face.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return -1;
    return items[static_cast<size_t>(y) * width + x];
}

bool CoverFaceMap::GetItemBounds(int mapIndex, int& left, int& top, int& right, int& bottom) const
{
    // The box starts inside out, so an item without pixels leaves left > right and the result is
    // false. Otherwise all four edges are inclusive.
    left = top = INT_MAX;
    right = bottom = INT_MIN;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ItemAt(x, y) != mapIndex)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return left <= right;
}

bool CoverFaceMap::FindItemPoint(const std::string& mapID, FacePoint& point) const
{
    int index = window->FindMapItemIndex(mapID);
    int left, top, right, bottom;
    if (index < 0 || !GetItemBounds(index, left, top, right, bottom))
        return false;
    const long long middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    long long best = LLONG_MAX;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Squared distance is enough for comparing. Of equally near pixels the first in row
            // order stays, because only a smaller distance replaces it.
            long long distance = (x - middleX) * (x - middleX) + (y - middleY) * (y - middleY);
            if (ItemAt(x, y) == index && distance < best) {
                best = distance;
                point = FacePoint{x, y};
            }
        }
    }
    return true;
}

bool CoverFaceMap::IsItemAt(const std::string& mapID, int x, int y) const
{
    int index = ItemAt(x, y);
    // The first test matters for an unknown ID: its negative index could otherwise equal the -1 of
    // a pixel without an item.
    return index >= 0 && index == window->FindMapItemIndex(mapID);
}

std::string CoverFaceMap::GetButtonMapID(int number) const
{
    const CoverButtonInfo* button = window->GetButtonInfo(number);
    return button ? button->GetMapID() : std::string();
}

bool CoverFaceMap::FindTransparentCorner(FacePoint& point) const
{
    const int transparent = window->GetTransparentRegionIndex();
    if (transparent < 0)
        return false;
    // Walk the diagonal bands from the top-left corner outwards.
    for (int band = 0; band < width + height; ++band) {
        // Every pixel of a band has x + y == band; band 2 visits (0,2), (1,1), (2,0). The first
        // hit therefore has the smallest x + y.
        for (int x = 0; x <= band; ++x) {
            if (ItemAt(x, band - x) == transparent) {
                point = FacePoint{x, band - x};
                return true;
            }
        }
    }
    return false;
}

int CoverFaceMap::MatchGlyph(const PixelImage& shot, int left, int top, int opacity) const
{
    const CoverFontInfo* info = window->GetFontInfo();
    DIBColorLookup glyphs(font);
    const ColorValue transparent = Opaque(info->GetTransparentColor());
    // Only inked pixels are compared, so a glyph whose ink is part of another's matches there too;
    // the one with the most ink wins. Starting at 0 means a glyph without ink is never chosen, and
    // a blank cell gives -1.
    int bestGlyph = -1, bestInk = 0;
    for (int glyph = 0; glyph < GlyphCount; ++glyph) {
        int ink = 0;
        bool matches = true;
        for (int y = 0; y < info->GetHeight() && matches; ++y) {
            for (int x = 0; x < info->GetWidth() && matches; ++x) {
                // Glyph cells lie side by side: with a width of 9, glyph 3 starts at column 27.
                ColorValue color = Opaque(glyphs.GetColorAt(glyph * info->GetWidth() + x, y));
                if (color == transparent)
                    continue;
                ++ink;
                matches = Near(shot.GetColorAt(left + x, top + y), Faded(color, opacity));
            }
        }
        if (matches && ink > bestInk) {
            bestGlyph = glyph;
            bestInk = ink;
        }
    }
    return bestGlyph;
}

std::string CoverFaceMap::ReadDisplay(const PixelImage& shot, FacePoint origin, int opacity) const
{
    const CoverFontInfo* info = window->GetFontInfo();
    const CoverDisplayInfo* display = window->GetDisplayInfo();
    int left, top, right, bottom;
    if (!info || !display || !GetItemBounds(display->GetMapIndex(), left, top, right, bottom))
        return std::string();
    const int step = info->GetWidth() + info->GetCharSpace();
    // A step of zero or less would keep the loop below from ever reaching the left edge.
    if (step < 1)
        return std::string();
    std::string text;
    // Cells from the right edge leftwards, as the skin lays the glyphs.
    for (int x = right - info->GetWidth(); x >= left; x -= step) {
        int glyph = MatchGlyph(shot, origin.x + x, origin.y + top, opacity);
        text.insert(text.begin(), glyph < 0 ? ' ' : GlyphCharacters[glyph]);
    }
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}
