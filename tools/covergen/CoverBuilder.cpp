/*
 * Renders a cover design into a complete set of files held in memory: the XML description, the
 * map, one image per state and the font. The map and the XML are tied together by the sorted
 * button list, whose index decides a button's map colour in both. The state table plays the same
 * part for the images, since it supplies the file names for the XML as well as the looks to draw.
 * Designs are asked for measurements, texts and painting, and the files are assembled here.
 */
#include "tools/covergen/CoverBuilder.h"

#include <cstdio>
#include <memory>

#include "tools/covergen/BmpWriter.h"
#include "tools/covergen/CoverDesign.h"

namespace CoverGen {

namespace {

struct StateImage {
    const char* stateClass;
    const char* file;
    ButtonLook look;
    // When false, the finished picture is recoloured through the design's Calm.
    bool active;
};

// The four flags of a look are pressed, hot, grayed and checked, in that order. Active and
// inactive rows of a pair differ in the last field alone, and the pressed looks have an active
// form only.
const StateImage kStates[12] = {
    {"BackgroundActive", "active.bmp", {false, false, false, false}, true},
    {"BackgroundInactive", "inactive.bmp", {false, false, false, false}, false},
    {"Pressed", "pressed.bmp", {true, false, false, false}, true},
    {"GrayedActive", "grayed.bmp", {false, false, true, false}, true},
    {"GrayedInactive", "grayed-inactive.bmp", {false, false, true, false}, false},
    {"CheckedActive", "checked.bmp", {false, false, false, true}, true},
    {"CheckedInactive", "checked-inactive.bmp", {false, false, false, true}, false},
    {"CheckedPressed", "checked-pressed.bmp", {true, false, false, true}, true},
    {"HotActive", "hot.bmp", {false, true, false, false}, true},
    {"HotInactive", "hot-inactive.bmp", {false, true, false, false}, false},
    {"CheckedHotActive", "checked-hot.bmp", {false, true, false, true}, true},
    {"CheckedHotInactive", "checked-hot-inactive.bmp", {false, true, false, true}, false},
};

// Colours are written as 0xRRGGBB. These values go into both the map and the XML, so they must not
// match a button's colour.
const int kTransparentColor = 0xFF00FF;
const int kDisplayColor = 0x00FFFF;
const int kFaceColor = 0x000000;

// Flat map colours far apart from each other and from the three above.
int ButtonMapColor(size_t index) {
    // Red changes with every index, green every four and blue every sixteen: index 17 gives 0x50,
    // 0x30, 0xA0. The index must stay below 32, because there blue would reach 0x100 and spill
    // into green.
    int r = 0x20 + static_cast<int>(index % 4) * 0x30;
    int g = 0x30 + static_cast<int>((index / 4) % 4) * 0x30;
    int b = 0x40 + static_cast<int>(index / 16) * 0x60;
    return (r << 16) | (g << 8) | b;
}

// Buttons are listed in the files by button number (digits first), whatever order
// the design laid them out in.
std::vector<CoverButton> ButtonsInClassOrder(const CoverDesign& design) {
    // A class that is missing from this list is left out of both the map and the XML, so a new
    // kind of button has to be added here. Changing the order changes the map colours.
    static const char* const order[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E",
                                        "F", "Point", "Clear", "BackSpace", "Equal", "Plus", "Minus", "Times",
                                        "Div", "Negate", "Hex", "Dec", "Oct", "Bin", "Minimize", "Close"};
    std::vector<CoverButton> sorted;
    for (const char* buttonClass : order)
        for (const CoverButton& b : design.Buttons())
            if (b.buttonClass == buttonClass) sorted.push_back(b);
    return sorted;
}

std::string HexColor(int rgb) {
    // Room for "#", six digits and the terminator. The mask keeps the number within six digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
    return text;
}

// Covers element text and double-quoted attribute values; apostrophes pass through unchanged.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Line feeds become "br" elements, which the reader turns back into line feeds.
std::string TextContent(const std::string& s) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        // Escaping is done piece by piece, so the br tags added between the pieces stay markup.
        // "a\nb" becomes a<br/>b, and an empty string passes through the loop once and yields
        // nothing.
        out += Escape(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        out += "<br/>";
        start = nl + 1;
    }
    return out;
}

std::string Num(int v) { return std::to_string(v); }

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Right and bottom belong to the rectangle, hence <=. Parts outside the canvas are skipped, so a
// button area may reach over the edge.
void PaintRect(Canvas& map, const PixelRect& r, Color c) {
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (x >= 0 && y >= 0 && x < map.Width() && y < map.Height()) map.Set(x, y, c);
}

Canvas BuildMap(const CoverDesign& design) {
    const int w = design.Width(), h = design.Height();
    Canvas map(w, h, Rgb(kFaceColor));
    const std::vector<CoverButton> buttons = ButtonsInClassOrder(design);
    // The painting order settles overlaps: a later button covers an earlier one, the display
    // covers the buttons, and the cut-out outside the outline is drawn last and wins over both.
    for (size_t i = 0; i < buttons.size(); ++i) PaintRect(map, design.ButtonArea(buttons[i]), Rgb(ButtonMapColor(i)));
    PaintRect(map, design.DisplayArea(), Rgb(kDisplayColor));
    // The outline is measured at the pixel's centre, half a pixel in from its corner. A distance
    // of exactly 0 still counts as face.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (design.OutlineDistance(x + 0.5f, y + 0.5f) > 0) map.Set(x, y, Rgb(kTransparentColor));
    return map;
}

Canvas RenderState(const CoverDesign& design, const StateImage& state) {
    Canvas canvas(design.Width(), design.Height(), Rgb(0));
    design.DrawFace(canvas);
    for (const CoverButton& button : design.Buttons()) {
        PixelRect area = design.ButtonArea(button);
        // The clip keeps a button's glow and shadow within the pixels that the map assigns to it.
        // PixelRect includes its last row and column, so one is added to each for SetClip.
        canvas.SetClip(area.left, area.top, area.right + 1, area.bottom + 1);
        design.DrawButton(canvas, button, state.look);
    }
    canvas.ResetClip();
    // Comes after the face and the buttons are drawn, so that both are recoloured.
    if (!state.active) canvas.Transform([&](Color c) { return design.Calm(c); });
    return canvas;
}

std::string CoverDefXML(const CoverDesign& design) {
    // The same sorted list as in BuildMap, which makes index i below stand for the same button and
    // colour.
    const std::vector<CoverButton> buttons = ButtonsInClassOrder(design);
    LocalizedText title = design.Title(), description = design.Description(), about = design.About();
    std::string x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x += "<!-- Made by tools/covergen: change the generator and run scripts/gen-covers.sh instead of editing this file. -->\n";
    x += "<coverDef version=\"1.5\">\n";
    x += "  <title id=\"title\">" + TextContent(title.english) + "</title>\n";
    x += "  <description id=\"description\">" + TextContent(description.english) + "</description>\n";
    x += "  <about id=\"about\">" + TextContent(about.english) + "</about>\n";
    x += "  <language lang=\"jaJP\">\n";
    x += "    <altText textId=\"title\">" + TextContent(title.japanese) + "</altText>\n";
    x += "    <altText textId=\"description\">" + TextContent(description.japanese) + "</altText>\n";
    x += "    <altText textId=\"about\">" + TextContent(about.japanese) + "</altText>\n";
    // The id "tip" plus the class links this Japanese text to the English tooltip written further
    // down.
    for (const CoverButton& b : buttons)
        x += "    <altText textId=\"tip" + b.buttonClass + "\">" + TextContent(b.tipJapanese) + "</altText>\n";
    x += "  </language>\n";
    x += "  <cover>\n";
    x += "    <window class=\"Main\">\n";
    x += "      <basePoint x=\"" + Num(design.BasePointX()) + "\" y=\"" + Num(design.BasePointY()) + "\"/>\n";
    x += "      <hotting steps=\"" + Num(design.HottingSteps()) + "\"/>\n";
    x += "      <map src=\"map.bmp\">\n";
    x += "        <mapItem id=\"transparent\" color=\"" + HexColor(kTransparentColor) + "\"/>\n";
    x += "        <mapItem id=\"display\" color=\"" + HexColor(kDisplayColor) + "\"/>\n";
    // Must call ButtonMapColor with the same index as BuildMap, or the XML would name colours that
    // the map uses for other buttons.
    for (size_t i = 0; i < buttons.size(); ++i)
        x += "        <mapItem id=\"" + buttons[i].mapID + "\" color=\"" + HexColor(ButtonMapColor(i)) + "\"/>\n";
    x += "      </map>\n";
    x += "      <transparentRegion mapId=\"transparent\" usedAgainstAlpha=\"true\" edgeSmoothing=\"" +
         design.EdgeSmoothing() + "\"/>\n";
    // The file names come from the table that BuildCover also uses to name the images, so the two
    // agree.
    for (const StateImage& s : kStates)
        x += "      <coverImage class=\"" + std::string(s.stateClass) + "\" src=\"" + s.file + "\"/>\n";
    x += "      <font src=\"font.bmp\" type=\"number\" width=\"" + Num(design.GlyphWidth()) + "\" height=\"" +
         Num(design.GlyphHeight()) + "\" charSpace=\"" + Num(design.CharSpace()) + "\" transparentColor=\"" +
         HexColor(design.FontKeyColor()) + "\"/>\n";
    x += "      <display mapId=\"display\"/>\n";
    for (const CoverButton& b : buttons)
        x += "      <button class=\"" + b.buttonClass + "\" mapId=\"" + b.mapID + "\"/>\n";
    for (const CoverButton& b : buttons)
        x += "      <tooltip mapId=\"" + b.mapID + "\" id=\"tip" + b.buttonClass + "\">" + TextContent(b.tipEnglish) +
             "</tooltip>\n";
    x += "    </window>\n";
    x += "  </cover>\n";
    x += "</coverDef>\n";
    return x;
}

}  // namespace

// The result has a fixed order: XML, map, the twelve states in table order, then the font, fifteen
// files in all.
std::vector<GeneratedFile> BuildCover(const CoverDesign& design) {
    std::vector<GeneratedFile> files;
    const std::string folder = design.Folder() + "/";
    files.push_back({folder + "CoverDef.xml", Bytes(CoverDefXML(design))});
    files.push_back({folder + "map.bmp", EncodeBMP24(BuildMap(design))});
    for (const StateImage& s : kStates) files.push_back({folder + s.file, EncodeBMP24(RenderState(design, s))});
    files.push_back({folder + "font.bmp", EncodeBMP24(design.FontImage())});
    return files;
}

std::vector<GeneratedFile> BuildShippedCovers() {
    std::vector<GeneratedFile> all;
    for (CoverDesign* design : MakeShippedDesigns()) {
        // The designs arrive as plain pointers, and this takes over deleting them. A design is
        // gone at the end of its round, which is fine because the files hold their own copies of
        // paths and bytes.
        std::unique_ptr<CoverDesign> owned(design);
        std::vector<GeneratedFile> files = BuildCover(*owned);
        all.insert(all.end(), files.begin(), files.end());
    }
    return all;
}

}  // namespace CoverGen
