/*
 * Computes a calculator face from a few proportions and writes it as bitmaps plus the definition
 * that ties them together. One layout feeds the map, the state images and the font, so a button
 * lies on the same pixels in the map and in each state image. Pixel functions decide the colour of
 * a single point, and Write hands them to the bitmap writer one picture at a time. The colours
 * painted into the map are also the ones formatted into the XML, which keeps map items and pixels
 * in step.
 */
#include "SampleCover.h"

#include <cstdio>
#include <string>

#include "CoverTestSupport.h"
#include "bitmap/ColorValue.h"
#include "core/Path.h"

namespace {

// Measures in pixels. The display's right and bottom edges are inclusive, while cells are given by
// size and separated by the gap.
struct Layout {
    int width;
    int height;
    int corner;
    int displayLeft, displayTop, displayRight, displayBottom;
    int gridLeft, gridTop, cellWidth, cellHeight, gap;
    int glyphWidth, glyphHeight;
};

// The order matters: the display's bottom needs the glyph height, and the grid starts below the
// display. At 200 × 300 the glyphs are 15 × 25, the display covers x 16..183 and y 18..50, the gap
// is 6 and the grid starts at (16, 65). Cells are then (200 - 32 - 18) / 4 = 37 wide and (300 - 65
// - 18 - 24) / 5 = 38 high. Division drops remainders, so the grid may end a few pixels short.
Layout MakeLayout(int width, int height)
{
    Layout l;
    l.width = width;
    l.height = height;
    l.corner = width / 10;
    l.displayLeft = width / 12;
    l.displayTop = height / 16;
    l.displayRight = width - width / 12 - 1;
    l.glyphHeight = height / 12;
    l.glyphWidth = l.glyphHeight * 6 / 10;
    l.displayBottom = l.displayTop + l.glyphHeight + 7;
    l.gap = width / 40 + 1;
    l.gridLeft = width / 12;
    l.gridTop = l.displayBottom + height / 20;
    l.cellWidth = (width - 2 * l.gridLeft - (SampleCover::ButtonColumns - 1) * l.gap) / SampleCover::ButtonColumns;
    l.cellHeight = (height - l.gridTop - height / 16 - (SampleCover::ButtonRows - 1) * l.gap) / SampleCover::ButtonRows;
    return l;
}

// A button's place here decides its colour in the map, its id and its class in the definition.
const char* const buttonClasses[SampleCover::ButtonRows][SampleCover::ButtonColumns] = {
    {"Clear", "BackSpace", "Negate", "Div"},
    {"7", "8", "9", "Times"},
    {"4", "5", "6", "Minus"},
    {"1", "2", "3", "Plus"},
    {"0", "Point", "Close", "Equal"},
};

// Steps of 20 in red and green give every button its own colour; row 1, column 2 is (60, 80, 250).
// The highest values are 120 and 100, so none wraps or meets the display, hole or body colour.
ColorValue ButtonColor(int row, int column)
{
    return ColorValue(static_cast<unsigned char>(40 + row * 20), static_cast<unsigned char>(40 + column * 20), 250);
}

const ColorValue displayColor(0, 200, 0);
const ColorValue holeColor(255, 0, 255);
const ColorValue bodyColor(255, 255, 255);

// Moves the point to the nearest centre of a corner circle and measures the distance. Between the
// corners one difference is 0 and the other at most the radius, so straight edges are never cut.
// With a radius of 20, (5, 5) gives 225 + 225 = 450 > 400 and is cut, while (6, 6) gives 392 and
// stays.
bool InCorner(const Layout& l, int x, int y)
{
    int cx = x < l.corner ? l.corner : (x >= l.width - l.corner ? l.width - l.corner - 1 : x);
    int cy = y < l.corner ? l.corner : (y >= l.height - l.corner ? l.height - l.corner - 1 : y);
    int dx = x - cx;
    int dy = y - cy;
    return dx * dx + dy * dy > l.corner * l.corner;
}

// -1 outside every button, else row * columns + column; rounded button ends.
int ButtonAt(const Layout& l, int x, int y)
{
    int rx = x - l.gridLeft;
    int ry = y - l.gridTop;
    // Has to come before the divisions: they round toward zero, so a point just left of or above
    // the grid would count as column or row 0.
    if (rx < 0 || ry < 0)
        return -1;
    int column = rx / (l.cellWidth + l.gap);
    int row = ry / (l.cellHeight + l.gap);
    if (column >= SampleCover::ButtonColumns || row >= SampleCover::ButtonRows)
        return -1;
    int ix = rx - column * (l.cellWidth + l.gap);
    int iy = ry - row * (l.cellHeight + l.gap);
    // A column's step includes the gap after it. With cells of 37 and a gap of 6, offsets 37 to 42
    // belong to no button.
    if (ix >= l.cellWidth || iy >= l.cellHeight)
        return -1;
    // The same nearest-centre test as for the face, with a quarter of the cell height as radius.
    int r = l.cellHeight / 4;
    int cx = ix < r ? r : (ix >= l.cellWidth - r ? l.cellWidth - r - 1 : ix);
    int cy = iy < r ? r : (iy >= l.cellHeight - r ? l.cellHeight - r - 1 : iy);
    if ((ix - cx) * (ix - cx) + (iy - cy) * (iy - cy) > r * r)
        return -1;
    return row * SampleCover::ButtonColumns + column;
}

bool InDisplay(const Layout& l, int x, int y)
{
    return x >= l.displayLeft && x <= l.displayRight && y >= l.displayTop && y <= l.displayBottom;
}

// The cut corners are tested first and win over anything they might overlap. The button number is
// split back into row and column to find its colour.
ColorValue MapPixel(const Layout& l, int x, int y)
{
    if (InCorner(l, x, y))
        return holeColor;
    if (InDisplay(l, x, y))
        return displayColor;
    int button = ButtonAt(l, x, y);
    if (button >= 0)
        return ButtonColor(button / SampleCover::ButtonColumns, button % SampleCover::ButtonColumns);
    return bodyColor;
}

struct Look {
    ColorValue body;
    ColorValue button;
    ColorValue display;
};

// Limits each channel to 0..255, so that lightening or darkening can't wrap around.
ColorValue Shade(const ColorValue& c, int amount)
{
    auto clamp = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return ColorValue(clamp(c.red + amount), clamp(c.green + amount), clamp(c.blue + amount));
}

// Uses the same tests in the same order as the map, so each state image matches its areas. The
// corners are plain black here.
ColorValue StatePixel(const Layout& l, const Look& look, int x, int y)
{
    if (InCorner(l, x, y))
        return ColorValue(0, 0, 0);
    // A soft vertical gradient makes the body read as a surface.
    int gradient = 20 - 40 * y / l.height;
    if (InDisplay(l, x, y))
        return Shade(look.display, (y - l.displayTop) / 2);
    int button = ButtonAt(l, x, y);
    if (button >= 0) {
        // ButtonAt has already ruled out points above the grid and in the gaps, so the remainder
        // is the row within the button, from 0 to cellHeight - 1. The shade below falls from 12 at
        // the top to about -12 at the bottom.
        int iy = (y - l.gridTop) % (l.cellHeight + l.gap);
        // Operators are tinted so the face has some structure.
        int column = button % SampleCover::ButtonColumns;
        ColorValue base = column == SampleCover::ButtonColumns - 1 ? Shade(look.button, -30) : look.button;
        return Shade(base, 12 - 24 * iy / l.cellHeight);
    }
    return Shade(look.body, gradient);
}

// Segments a-g (top, upper right, lower right, bottom, lower left, upper left, middle).
const unsigned char glyphSegments[16] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                         0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};

// Coordinates are relative to one glyph cell. Segments end two stroke widths before the right
// edge, leaving room between digits. With a 15-pixel cell the stroke is 15 / 6 + 1 = 3, digits
// fill x 0..8 and the dot of glyph 16 sits at x 9..11. Glyphs 16 and 17 must return early, since
// the segment table holds only 16 entries.
bool GlyphPixel(const Layout& l, int glyph, int x, int y)
{
    int w = l.glyphWidth;
    int h = l.glyphHeight;
    int t = w / 6 + 1;
    if (glyph == 16)
        return x >= w - 2 * t && x < w - t && y >= h - t;
    if (glyph == 17)
        return x >= t && x < w - 2 * t && y >= h / 2 - t / 2 && y < h / 2 - t / 2 + t;
    int right = w - 2 * t;
    unsigned char s = glyphSegments[glyph];
    bool top = y < t, middle = y >= h / 2 - t / 2 && y < h / 2 - t / 2 + t, bottom = y >= h - t;
    bool left = x < t, rightEdge = x >= right - t && x < right;
    bool inX = x < right, upper = y < h / 2, lower = y >= h / 2;
    return ((s & 0x01) && top && inX) || ((s & 0x40) && middle && inX) || ((s & 0x08) && bottom && inX) ||
           ((s & 0x02) && rightEdge && upper) || ((s & 0x04) && rightEdge && lower) ||
           ((s & 0x20) && left && upper) || ((s & 0x10) && left && lower);
}

// The order is fixed: the position is the state number that StateLook switches on.
const char* const stateNames[12] = {"BackgroundActive", "BackgroundInactive", "Pressed",
                                    "GrayedActive",     "GrayedInactive",     "CheckedActive",
                                    "CheckedInactive",  "CheckedPressed",     "HotActive",
                                    "HotInactive",      "CheckedHotActive",   "CheckedHotInactive"};

// States 0 and 1 keep the default button colour.
Look StateLook(int state)
{
    Look look{ColorValue(70, 80, 100), ColorValue(200, 205, 215), ColorValue(190, 210, 170)};
    bool inactive = state == 1 || state == 4 || state == 6 || state == 9 || state == 11;
    if (inactive) {
        look.body = Shade(look.body, -25);
        look.display = Shade(look.display, -30);
    }
    switch (state) {
    case 2: look.button = ColorValue(110, 115, 130); break;
    case 3: case 4: look.button = ColorValue(150, 150, 150); break;
    case 5: case 6: look.button = ColorValue(240, 200, 120); break;
    case 7: look.button = ColorValue(170, 130, 60); break;
    case 8: case 9: look.button = ColorValue(170, 200, 250); break;
    case 10: case 11: look.button = ColorValue(250, 220, 160); break;
    default: break;
    }
    // Comes after the switch, which replaces the button colour outright. State 4 is left out and
    // so keeps the same grey as state 3.
    if (inactive && state != 4)
        look.button = Shade(look.button, -20);
    return look;
}

// The seven characters and the terminator fill the buffer exactly. Alpha is left out, so the
// display colour reads "#00C800".
std::string ColorText(const ColorValue& c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

}  // namespace

namespace SampleCover {

// Each folder is made before the files that go into it. The size isn't checked, so a very small
// one may leave no room for cells.
std::string Write(const std::string& folder, int width, int height)
{
    Layout l = MakeLayout(width, height);
    CoverTest::MakeFolder(folder);
    CoverTest::WriteBmp(CombinePath(folder, "map.bmp"), width, height,
                        [&l](int x, int y) { return MapPixel(l, x, y); });
    std::string images;
    for (int state = 0; state < 12; ++state) {
        std::string name = std::string("images/") + stateNames[state] + ".bmp";
        CoverTest::MakeFolder(CombinePath(folder, "images"));
        Look look = StateLook(state);
        CoverTest::WriteBmp(CombinePath(CombinePath(folder, "images"), std::string(stateNames[state]) + ".bmp"), width,
                            height, [&l, look](int x, int y) { return StatePixel(l, look, x, y); });
        images += "      <coverImage class=\"" + std::string(stateNames[state]) + "\" src=\"" + name + "\"/>\n";
    }
    // One strip of 18 cells: x / glyphWidth picks the glyph and the remainder is the column inside
    // it. The background has to stay equal to the transparentColor in the definition below, or
    // digits would appear in magenta boxes.
    CoverTest::WriteBmp(CombinePath(folder, "font.bmp"), l.glyphWidth * 18, l.glyphHeight, [&l](int x, int y) {
        return GlyphPixel(l, x / l.glyphWidth, x % l.glyphWidth, y) ? ColorValue(30, 40, 30) : ColorValue(255, 0, 255);
    });

    std::string items = "        <mapItem id=\"display\" color=\"" + ColorText(displayColor) + "\"/>\n"
                        "        <mapItem id=\"hole\" color=\"" + ColorText(holeColor) + "\"/>\n";
    std::string buttons;
    for (int row = 0; row < ButtonRows; ++row) {
        for (int column = 0; column < ButtonColumns; ++column) {
            // The map item and the button must carry the same id, such as "b7", because the id is
            // what links a button to its colour.
            std::string id = std::string("b") + buttonClasses[row][column];
            items += "        <mapItem id=\"" + id + "\" color=\"" + ColorText(ButtonColor(row, column)) + "\"/>\n";
            buttons += "      <button class=\"" + std::string(buttonClasses[row][column]) + "\" mapId=\"" + id + "\"/>\n";
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<coverDef version=\"1.5\">\n"
                      "  <title>Sample</title>\n"
                      "  <description>A generated cover for tests</description>\n"
                      "  <cover>\n"
                      "    <window class=\"Main\">\n"
                      "      <basePoint x=\"" + std::to_string(width / 2) + "\" y=\"0\"/>\n"
                      "      <hotting steps=\"4\"/>\n"
                      "      <map src=\"map.bmp\">\n" + items + "      </map>\n"
                      "      <transparentRegion mapId=\"hole\" edgeSmoothing=\"2\"/>\n" + images +
                      "      <font src=\"font.bmp\" type=\"number\" width=\"" + std::to_string(l.glyphWidth) +
                      "\" height=\"" + std::to_string(l.glyphHeight) +
                      "\" charSpace=\"2\" transparentColor=\"#FF00FF\"/>\n" + buttons +
                      "      <display mapId=\"display\"/>\n"
                      "    </window>\n"
                      "  </cover>\n"
                      "</coverDef>\n";
    std::string path = CombinePath(folder, "CoverDef.xml");
    CoverTest::WriteTextFile(path, xml);
    return path;
}

}  // namespace SampleCover
