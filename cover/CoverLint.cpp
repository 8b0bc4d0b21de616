/*
 * Checks one cover's main window and appends what it finds to the caller's list, each text
 * starting with the label. CheckToolTips needs only the parsed model, with its map indices
 * resolved. CheckImages loads the files and compares their sizes with the background; its result
 * tells the caller whether a skin can be built. CheckSkin then takes the built skin, scans the map
 * once and hands that scan to the checks that count colours, while the others ask the skin for
 * rectangles and bitmaps. The visibility check reads the map and the state images side by side, so
 * it relies on the equal sizes that CheckImages tests.
 */
#include "cover/CoverLint.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "bitmap/BMPFileStore.h"
#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/SurfaceGeometry.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDefReader.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/CoverMapItem.h"
#include "cover/CoverPartInfo.h"
#include "cover/SkinDisplayText.h"

using CoverFindingText::Color;
using CoverFindingText::Point;

namespace {

// A dead-spot finding shows this many positions and colours, never one line per pixel.
const size_t ShownPositions = 3;
const size_t ShownColors = 4;

// "-" is the last glyph of the font image.
const int GlyphCount = SkinDisplayText::GlyphIndex('-') + 1;

// Tally of the pixels of one colour or, after Merge, of several: how many, the box around them and
// the first few positions.
struct ColorUse {
    long long count = 0;
    // All four edges are inclusive; -1 stands for no pixel yet.
    SurfaceRect box{-1, -1, -1, -1};
    // The first pixels of the colour in scan order, top row first.
    std::vector<SurfacePoint> first;

    // Must be called in scan order, top row first and left to right. The top edge is set by the
    // first pixel alone, the bottom edge simply takes the latest y, and the list of first
    // positions keeps whatever arrives first.
    void Add(int x, int y)
    {
        if (count++ == 0)
            box = SurfaceRect{x, y, x, y};
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = y;
        if (first.size() < ShownPositions)
            first.push_back(SurfacePoint{x, y});
    }

    // Adds another colour's tally to this one. The other must hold at least one pixel, or its -1
    // edges would widen the box; entries of a MapScan do, as they are created just before their
    // first Add.
    void Merge(const ColorUse& other)
    {
        // An empty tally still has the -1 box, which std::min would keep, so the other box is
        // taken whole.
        if (count == 0) {
            box = other.box;
        } else {
            box.left = std::min(box.left, other.box.left);
            box.top = std::min(box.top, other.box.top);
            box.right = std::max(box.right, other.box.right);
            box.bottom = std::max(box.bottom, other.box.bottom);
        }
        count += other.count;
        first.insert(first.end(), other.first.begin(), other.first.end());
        // Each list holds the earliest positions of its own colours, so the earliest of both
        // together are among them. (5,0), (6,0), (7,0) joined with (2,0), (1,3) sorts by row, then
        // column, and is cut to (2,0), (5,0), (6,0).
        std::sort(first.begin(), first.end(), [](const SurfacePoint& a, const SurfacePoint& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        if (first.size() > ShownPositions)
            first.resize(ShownPositions);
    }
};

// The two forms may carry a verb as well: a count of 1 with "pixel belongs" gives "1 pixel
// belongs", and 0 takes the plural.
std::string Plural(long long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Size(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

bool HasTransparentRegion(const CoverMainWindowInfo& window)
{
    return window.GetTransparentRegionIndex() >= 0;
}

// Only for a window where HasTransparentRegion is true: without a region the index is negative and
// there is no map item to take the colour from.
const ColorValue& TransparentColor(const CoverMainWindowInfo& window)
{
    return window.GetMapItem(window.GetTransparentRegionIndex())->color;
}

}  // namespace

// The colours of the map with their tallies, from a single pass over it. The counts of all colours
// add up to pixels.
struct CoverLint::MapScan {
    std::map<ColorValue, ColorUse> colors;
    long long pixels = 0;

    explicit MapScan(const DIBitmap& map)
    {
        DIBColorLookup lookup(map);
        // At least one element, so that data() points to real storage even for a map of width 0.
        std::vector<ColorValue> row(std::max(lookup.GetWidth(), 1));
        for (int y = 0; y < lookup.GetHeight(); ++y) {
            lookup.ReadRow(0, y, lookup.GetWidth(), row.data());
            // Map areas are flat, so most pixels repeat the one before.
            ColorUse* use = nullptr;
            ColorValue last;
            for (int x = 0; x < lookup.GetWidth(); ++x) {
                // The lookup is done only where the colour changes: a row A A A B needs two
                // instead of four. The null pointer forces one at the start of each row, before
                // last holds a colour. Keeping the pointer is sound because std::map does not move
                // its elements when others are inserted.
                if (!use || row[x] != last) {
                    last = row[x];
                    use = &colors[last];
                }
                use->Add(x, y);
            }
            pixels += lookup.GetWidth();
        }
    }

    // Uses find, so asking for a colour that is not on the map gives 0 and adds no entry.
    long long Count(const ColorValue& color) const
    {
        auto found = colors.find(color);
        return found == colors.end() ? 0 : found->second.count;
    }
};

// The strings are copied, but window and findings are kept as references and must outlive this
// object.
CoverLint::CoverLint(const std::string& coverDefPath, const std::string& coverFolder,
                     const CoverMainWindowInfo& window, CoverFindings& findings, const std::string& label)
    : coverDefPath(coverDefPath), folder(coverFolder), window(window), findings(findings), label(label)
{
}

// Buttons and tooltips are matched by map index, not by name, so ResolveIDs must have run on the
// window. Two buttons on the same map item are both served by one tooltip.
void CoverLint::CheckToolTips()
{
    std::set<int> tipped;
    for (int i = 0; i < window.GetToolTipCount(); ++i) {
        // A tooltip with empty text does not count, so its button is still reported.
        if (!window.GetToolTipInfo(i)->GetText().empty())
            tipped.insert(window.GetToolTipInfo(i)->GetMapIndex());
    }
    for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
        const CoverButtonInfo* button = window.GetButtonInfo(number);
        if (button && !tipped.count(button->GetMapIndex()))
            Add(CoverFinding::Warning, coverDefPath,
                "button " + Quoted(CoverDefReader::ButtonClassName(number)) + " (map item " +
                    Quoted(button->GetMapID()) + ") has no tooltip");
    }
}

bool CoverLint::CheckImages()
{
    // In the order the skin builder loads them, so the file that stops the
    // program is the one that fails here.
    std::vector<std::string> paths{window.GetImagePath(CoverMainWindowInfo::MapSlot)};
    // The pointer is not null for states 0 to StateCount - 1. States that borrow an image return
    // the same path again, which the loading loop below skips.
    for (int state = 0; state < CoverMainWindowInfo::StateCount; ++state)
        paths.push_back(*window.GetStateImagePath(state));
    const std::string& fontPath = window.GetImagePath(CoverMainWindowInfo::FontSlot);
    paths.push_back(fontPath);

    BMPFileStore store;
    std::vector<std::string> distinct;
    for (const std::string& path : paths) {
        // A plain list keeps the loading order, which a sorted set would lose; with at most 14
        // paths the linear search costs little.
        if (std::find(distinct.begin(), distinct.end(), path) != distinct.end())
            continue;
        distinct.push_back(path);
        // Loaded here, so an image the program refuses is told as its error.
        store.GetBitmap(ImageFile(path));
    }

    const std::string& backgroundPath = window.GetImagePath(CoverMainWindowInfo::BackgroundActiveSlot);
    // Already loaded above, since the active background state resolves to this same path.
    const DIBitmap& background = *store.GetBitmap(ImageFile(backgroundPath));
    bool sizesAgree = true;
    for (const std::string& path : distinct) {
        const DIBitmap& image = *store.GetBitmap(ImageFile(path));
        // The font is exempt because its size follows from its glyphs, not from the window.
        if (path == fontPath || path == backgroundPath || (image.GetWidth() == background.GetWidth() &&
                                                           image.GetHeight() == background.GetHeight()))
            continue;
        Add(CoverFinding::Error, ImageFile(path),
            Size(image.GetWidth(), image.GetHeight()) + " pixels, but the background " + backgroundPath + " is " +
                Size(background.GetWidth(), background.GetHeight()) + "; the program refuses the cover");
        // The loop goes on after a mismatch, so one run reports every image of the wrong size.
        sizesAgree = false;
    }
    return sizesAgree;
}

void CoverLint::CheckSkin(const ColorCodedSkin& skin)
{
    // Reading every pixel is the costly part, so it is done once and shared by the dead-spot and
    // visibility checks.
    MapScan scan(*skin.GetMapBitmap());
    CheckDeadSpots(scan);
    CheckMapItems(skin);
    CheckVisibility(skin, scan);
    CheckDisplay(skin);
    CheckFont(skin);
}

// Clicking a colour of no map item drags the window, which is what the plain
// face is for: the commonest such colour is taken as the face, and only the
// others are dead spots.
void CoverLint::CheckDeadSpots(const MapScan& scan)
{
    std::set<ColorValue> itemColors;
    for (int i = 0; i < window.GetMapItemCount(); ++i)
        itemColors.insert(window.GetMapItem(i)->color);
    // Points into the scan's own tallies, which stay put because the scan is constant here.
    std::vector<std::pair<ColorValue, const ColorUse*>> unnamed;
    for (const auto& entry : scan.colors) {
        if (!itemColors.count(entry.first))
            unnamed.push_back({entry.first, &entry.second});
    }
    // Most pixels first; equal counts keep colour order, so the face is chosen the same way every time.
    std::stable_sort(unnamed.begin(), unnamed.end(),
                     [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
    // No unnamed colour means no plain face, and a single one is the face itself; neither leaves a
    // dead spot.
    if (unnamed.size() < 2)
        return;

    ColorUse dead;
    std::string colors;
    // Starts at 1 because entry 0 is the face. With unnamed colours of 50000, 40 and 3 pixels, the
    // first is the face and the finding counts 43 dead pixels.
    for (size_t i = 1; i < unnamed.size(); ++i) {
        dead.Merge(*unnamed[i].second);
        if (i <= ShownColors)
            colors += (i > 1 ? ", " : "") + Color(unnamed[i].first);
    }
    // The face is not counted: 7 unnamed colours are 6 dead ones, of which 4 are listed, followed
    // by "and 2 more".
    if (unnamed.size() - 1 > ShownColors)
        colors += " and " + std::to_string(unnamed.size() - 1 - ShownColors) + " more";
    std::string first;
    for (const SurfacePoint& p : dead.first)
        first += (first.empty() ? "" : ", ") + Point(p.x, p.y);
    Add(CoverFinding::Warning, ImageFile(window.GetImagePath(CoverMainWindowInfo::MapSlot)),
        "dead spots: " + Plural(dead.count, "pixel belongs", "pixels belong") + " to no map item, coloured " +
            colors + ", within " + Point(dead.box.left, dead.box.top) + "-" + Point(dead.box.right, dead.box.bottom) +
            ", first at " + first);
}

// GetPartRect tells two cases apart: false is taken as an item that lost its colour to a later
// one, true with a negative left edge as an item that has its colour but no pixel on the map.
void CoverLint::CheckMapItems(const ColorCodedSkin& skin)
{
    for (int i = 0; i < window.GetMapItemCount(); ++i) {
        const CoverMapItem& item = *window.GetMapItem(i);
        SurfaceRect rect;
        if (!skin.GetPartRect(i, rect)) {
            // The skin gives a colour to the last item that has it.
            int winner = i;
            // Runs to the end without stopping at the first match. If items 1, 4 and 6 share a
            // colour, the findings for 1 and for 4 both name 6.
            for (int j = i + 1; j < window.GetMapItemCount(); ++j) {
                if (window.GetMapItem(j)->color == item.color)
                    winner = j;
            }
            Add(CoverFinding::Warning, coverDefPath,
                "map item " + Quoted(item.id) + " shares the colour " + Color(item.color) +
                    " with the later map item " + Quoted(window.GetMapItem(winner)->id) +
                    ", so it can never be hit or drawn");
        } else if (rect.left < 0) {
            Add(CoverFinding::Warning, ImageFile(window.GetImagePath(CoverMainWindowInfo::MapSlot)),
                "map item " + Quoted(item.id) + " (" + Color(item.color) + ") has no pixels");
        }
    }
}

void CoverLint::CheckVisibility(const ColorCodedSkin& skin, const MapScan& scan)
{
    bool cut = HasTransparentRegion(window);
    // The pixel test keeps an empty map out, where 0 of 0 pixels would otherwise count as all of
    // them.
    if (cut && scan.pixels > 0 && scan.Count(TransparentColor(window)) == scan.pixels) {
        Add(CoverFinding::Warning, ImageFile(window.GetImagePath(CoverMainWindowInfo::MapSlot)),
            "every pixel is in the transparent region " + Quoted(window.GetTransparentRegionID()) +
                ", so the window is cut out entirely");
        // With everything cut out, no pixel below could count as shown, and each image with alpha
        // would add a finding for the same cause.
        return;
    }

    // A plain 32-bit image has its fourth bytes read as alpha; left at 0 they
    // make a layered window show nothing of that image.
    DIBColorLookup map(*skin.GetMapBitmap());
    int width = map.GetWidth();
    // Both rows have the map's width, and the loops below use the map's size for the state images
    // too.
    std::vector<ColorValue> mapRow(std::max(width, 1)), imageRow(std::max(width, 1));
    std::set<const DIBitmap*> seen;
    for (int state = 0; state < CoverMainWindowInfo::StateCount; ++state) {
        const DIBitmap* image = skin.GetStateBitmap(state);
        // States that borrow an image share its bitmap, so it is examined once and reported under
        // the first state that uses it.
        if (!image || !seen.insert(image).second)
            continue;
        DIBColorLookup lookup(*image);
        // An image without alpha is not affected by the fourth bytes, so there is nothing to test.
        if (!lookup.HasAlpha())
            continue;
        bool shown = false;
        for (int y = 0; y < map.GetHeight() && !shown; ++y) {
            map.ReadRow(0, y, width, mapRow.data());
            lookup.ReadRow(0, y, width, imageRow.data());
            // Pixels in the transparent region do not count, whatever their alpha, since they are
            // cut out of the window. One visible pixel is enough and ends both loops.
            for (int x = 0; x < width && !shown; ++x)
                shown = imageRow[x].alpha > 0 && !(cut && mapRow[x] == TransparentColor(window));
        }
        if (!shown)
            Add(CoverFinding::Warning, ImageFile(*window.GetStateImagePath(state)),
                "every pixel reads with alpha 0, so a layered window shows nothing of it (a 32-bit image "
                "whose fourth bytes are 0)");
    }
}

void CoverLint::CheckDisplay(const ColorCodedSkin& skin)
{
    const CoverDisplayInfo* display = window.GetDisplayInfo();
    const CoverFontInfo* font = window.GetFontInfo();
    SurfaceRect rect;
    // A display without pixels and a font without glyphs have findings of their own.
    if (!display || !font || font->GetWidth() < 1 || font->GetHeight() < 1 ||
        !skin.GetPartRect(display->GetMapIndex(), rect) || rect.left < 0)
        return;
    // Room for a single digit is enough to pass; only a display that can show none is reported.
    if (SkinDisplayText::CountDigits(skin, display->GetMapIndex(), *font) > 0)
        return;
    // The edges are inclusive, hence the + 1 in the size: from 10 to 19 is 10 pixels.
    Add(CoverFinding::Warning, ImageFile(window.GetImagePath(CoverMainWindowInfo::MapSlot)),
        "the display " + Quoted(display->GetMapID()) + " at " + Point(rect.left, rect.top) + "-" +
            Point(rect.right, rect.bottom) + ", " + Size(rect.right - rect.left + 1, rect.bottom - rect.top + 1) +
            " pixels, holds no digit of the " + Size(font->GetWidth(), font->GetHeight()) + " font");
}

void CoverLint::CheckFont(const ColorCodedSkin& skin)
{
    const CoverFontInfo* font = window.GetFontInfo();
    const DIBitmap* image = skin.GetFontBitmap(0);
    if (!font || !image)
        return;
    int glyphWidth = font->GetWidth();
    int glyphHeight = font->GetHeight();
    // Must return here, as the checks below divide by the glyph width.
    if (glyphWidth < 1 || glyphHeight < 1) {
        Add(CoverFinding::Warning, coverDefPath,
            "the font's glyphs of " + Size(glyphWidth, glyphHeight) + " pixels show nothing");
        return;
    }
    std::string file = ImageFile(window.GetImagePath(CoverMainWindowInfo::FontSlot));
    DIBColorLookup lookup(*image);
    int width = lookup.GetWidth();
    int height = lookup.GetHeight();
    // The three size checks are independent and may all report. An image 95 pixels wide with
    // 10-pixel glyphs gets the first two: 5 pixels are left over, and it holds only 9 whole
    // glyphs.
    if (width % glyphWidth != 0)
        Add(CoverFinding::Warning, file,
            Plural(width, "pixel", "pixels") + " wide, not a whole number of " + std::to_string(glyphWidth) +
                "-pixel glyphs");
    if (width / glyphWidth < GlyphCount)
        Add(CoverFinding::Warning, file,
            "holds " + std::to_string(width / glyphWidth) + " of the " + std::to_string(GlyphCount) +
                " glyphs 0-9, A-F, \".\" and \"-\"");
    if (height < glyphHeight)
        Add(CoverFinding::Warning, file,
            Plural(height, "pixel", "pixels") + " high, lower than the " + std::to_string(glyphHeight) +
                "-pixel glyphs");

    // Limits the search to the part of the image that holds glyphs, so the transparent colour
    // beyond or below them does not count. The product is taken in long long because a large glyph
    // width from the definition could overflow int; the minimum with the image width fits int
    // again.
    int cellsWidth = static_cast<int>(std::min<long long>(width, static_cast<long long>(glyphWidth) * GlyphCount));
    int cellsHeight = std::min(height, glyphHeight);
    std::vector<ColorValue> row(std::max(cellsWidth, 1));
    bool keyed = false;
    for (int y = 0; y < cellsHeight && !keyed; ++y) {
        lookup.ReadRow(0, y, cellsWidth, row.data());
        // Searches up to cellsWidth and not to the end of the row, which has one unread element
        // when cellsWidth is 0.
        keyed = std::find(row.begin(), row.begin() + cellsWidth, font->GetTransparentColor()) !=
                row.begin() + cellsWidth;
    }
    // An area without pixels proves nothing about the colour, so it is left to the size findings
    // above.
    if (!keyed && cellsWidth > 0 && cellsHeight > 0)
        Add(CoverFinding::Warning, file,
            "the transparent colour " + Color(font->GetTransparentColor()) +
                " never occurs in the glyphs, so every digit is drawn as a solid block");
}

// The same joined path is used to open an image and to name it in a finding, so the two agree.
std::string CoverLint::ImageFile(const std::string& path) const
{
    return CombinePath(folder, path);
}

void CoverLint::Add(CoverFinding::Severity severity, const std::string& file, const std::string& text)
{
    findings.push_back(CoverFinding{severity, file, label + text});
}
