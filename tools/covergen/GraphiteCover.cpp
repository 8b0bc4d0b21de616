// The second shipped cover: a dark landscape calculator with amber digits and a
// leaf-shaped outline (two large and two small corner radii). Its base point is
// the top-left corner of its digits, which sit elsewhere than on the default
// cover, so switching covers visibly moves the window.
#include <cmath>

#include "tools/covergen/ButtonTexts.h"
#include "tools/covergen/CoverDesign.h"
#include "tools/covergen/KeyPainter.h"
#include "tools/covergen/SegmentFont.h"

namespace CoverGen {

namespace {

// Given to MakeButton for each key and read back as the button's kind in DrawButton, where it
// picks colours and text size. DrawButton sets no default body colour, so a new value here needs
// its own case there.
enum Kind { Digit, HexDigit, Function, Operator, ClearKey, EqualKey, Radix, WindowKey, CloseKey };

const int kWidth = 412;
const int kHeight = 272;
// Clockwise from the top-left corner, the order RoundRectDistance4 expects. DrawFace derives the
// radii of its outer layers from these, so a change here moves the outline and the painted face
// together.
const float kRadii[4] = {44, 12, 44, 12};
// Cells are 9 wide and 16 high with strokes of 2. The ink takes 8 columns, so with kCharSpace two
// blank columns part neighbouring digits and the pitch is 10.
const SegmentMetrics kSegments = {9, 16, 2, 8};
const int kCharSpace = 1;

const Rect kBezel = {18, 18, 352, 78};
// Lies 5 pixels inside the bezel on all four sides. DisplayArea takes the digits' vertical
// position from it, so moving the glass up or down also moves the base point; their horizontal
// position is set separately there.
const Rect kGlass = {23, 23, 347, 73};

// The constructor computes the whole layout once; the other methods are const and only read
// buttons and plate.
class GraphiteCover : public CoverDesign {
public:
    // Walks the key blocks from left to right. x is the left edge of the current block, and each
    // block adds its width plus groupGap before the next begins, which puts them at 18, 82, 171
    // and 313. Widening one block therefore shifts all those to its right.
    GraphiteCover() {
        buttons.push_back(MakeButton("Minimize", {362, 26, 378, 42}, WindowKey, "_"));
        buttons.push_back(MakeButton("Close", {384, 26, 400, 42}, CloseKey, "*"));

        // The four rows start at 92, 134, 176 and 218. The last one ends at 254, which leaves 18
        // pixels to the bottom edge, the same as the left margin.
        const float top = 92, rowHeight = 36, rowGap = 6, keyGap = 5, groupGap = 12;
        float x = 18;
        // Radix toggles stacked in the first column.
        const char* radixClasses[4] = {"Hex", "Dec", "Oct", "Bin"};
        const char* radixLabels[4] = {"HEX", "DEC", "OCT", "BIN"};
        for (int i = 0; i < 4; ++i) {
            float y = top + i * (rowHeight + rowGap);
            buttons.push_back(MakeButton(radixClasses[i], {x, y, x + 52, y + rowHeight}, Radix, radixLabels[i]));
        }
        x += 52 + groupGap;

        // Hexadecimal digits, two columns of three; the fourth row carries the name plate.
        // Laid out like the number pad beside them: the highest digits on top.
        const char* hex[6] = {"E", "F", "C", "D", "A", "B"};
        const int hexColumn[6] = {0, 1, 0, 1, 0, 1};
        const int hexRow[6] = {0, 0, 1, 1, 2, 2};
        // Buttons are appended from A to F while their places come from the tables above, so the
        // list order stays independent of the layout. "A" matches entry 4, column 0 and row 2, and
        // lands at x 82, y 176.
        const char* order[6] = {"A", "B", "C", "D", "E", "F"};
        for (const char* name : order) {
            for (int i = 0; i < 6; ++i) {
                if (std::string(hex[i]) != name) continue;
                float kx = x + hexColumn[i] * (36 + keyGap);
                float ky = top + hexRow[i] * (rowHeight + rowGap);
                buttons.push_back(MakeButton(name, {kx, ky, kx + 36, ky + rowHeight}, HexDigit, name));
            }
        }
        // Spans both hexadecimal columns in the fourth row, 82 to 159 across and 218 to 254 down.
        // It is kept as a member because DrawFace paints it; it is not a button.
        plate = {x, top + 3 * (rowHeight + rowGap), x + 2 * 36 + keyGap, top + 3 * (rowHeight + rowGap) + rowHeight};
        x += 2 * 36 + keyGap + groupGap;

        // One key on a block's grid, with column and row counted from the block's top-left key.
        // Only the operator loop reads span; the digit loop gives each key a single column.
        struct Cell {
            const char* buttonClass;
            int column, row, span;
            int kind;
            const char* label;
        };
        const Cell digits[] = {
            {"7", 0, 0, 1, Digit, "7"}, {"8", 1, 0, 1, Digit, "8"}, {"9", 2, 0, 1, Digit, "9"},
            {"4", 0, 1, 1, Digit, "4"}, {"5", 1, 1, 1, Digit, "5"}, {"6", 2, 1, 1, Digit, "6"},
            {"1", 0, 2, 1, Digit, "1"}, {"2", 1, 2, 1, Digit, "2"}, {"3", 2, 2, 1, Digit, "3"},
            {"0", 0, 3, 1, Digit, "0"}, {"Point", 1, 3, 1, Digit, "."}, {"Negate", 2, 3, 1, Function, "~"},
        };
        const float digitWidth = 40;
        for (const Cell& c : digits) {
            float kx = x + c.column * (digitWidth + keyGap);
            float ky = top + c.row * (rowHeight + rowGap);
            buttons.push_back(MakeButton(c.buttonClass, {kx, ky, kx + digitWidth, ky + rowHeight}, c.kind, c.label));
        }
        x += 3 * digitWidth + 2 * keyGap + groupGap;

        const Cell ops[] = {
            {"Clear", 0, 0, 1, ClearKey, "AC"}, {"BackSpace", 1, 0, 1, Function, "<"},
            {"Div", 0, 1, 1, Operator, "/"}, {"Times", 1, 1, 1, Operator, "*"},
            {"Minus", 0, 2, 1, Operator, "-"}, {"Plus", 1, 2, 1, Operator, "+"},
            {"Equal", 0, 3, 2, EqualKey, "="},
        };
        const float opWidth = 40;
        for (const Cell& c : ops) {
            float kx = x + c.column * (opWidth + keyGap);
            // A key over several columns also takes the gaps between them. Equal gets 2 * 40 + 5 =
            // 85 and ends at 398, flush with the Plus key above it.
            float kw = c.span * opWidth + (c.span - 1) * keyGap;
            float ky = top + c.row * (rowHeight + rowGap);
            buttons.push_back(MakeButton(c.buttonClass, {kx, ky, kx + kw, ky + rowHeight}, c.kind, c.label));
        }
    }

    std::string Folder() const override { return "graphite"; }
    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    // Has to use the rectangle and radii that DrawFace starts from, or the outline and the painted
    // edge would part.
    float OutlineDistance(float x, float y) const override {
        return RoundRectDistance4(x, y, {0, 0, float(kWidth), float(kHeight)}, kRadii);
    }

    LocalizedText Title() const override { return {"Vemora Graphite", "Vemora グラファイト"}; }
    LocalizedText Description() const override {
        return {"A dark, wide face with amber digits; the hexadecimal keys sit beside the number pad.",
                "琥珀色の数字が光る横長のダークなカバー。16 進キーがテンキーの横に並びます。"};
    }
    LocalizedText About() const override {
        return {"Vemora Graphite cover, version 1.0\n"
                "Drawn by the Vemora cover generator.\n"
                "The radix keys light up to show the current number base.",
                "Vemora グラファイト カバー 1.0 版\n"
                "Vemora のカバー生成ツールで描画しました。\n"
                "点灯している基数キーが現在の基数を示します。"};
    }

    int BasePointX() const override { return DisplayArea().left; }
    int BasePointY() const override { return DisplayArea().top; }
    int HottingSteps() const override { return 4; }
    std::string EdgeSmoothing() const override { return "2"; }

    // Refers to the member itself, so the result is valid only as long as this cover exists.
    const std::vector<CoverButton>& Buttons() const override { return buttons; }
    PixelRect ButtonArea(const CoverButton& b) const override {
        const int grow = 2;
        return {int(std::floor(b.key.x0)) - grow, int(std::floor(b.key.y0)) - grow,
                int(std::ceil(b.key.x1)) + grow - 1, int(std::ceil(b.key.y1)) + 2};
    }
    // The width holds 32 cells: one cell plus 31 pitches of 10. DrawFace counts back from right in
    // the same way to place the unlit digits, so both must change together. Vertically the 16 rows
    // are centred in the 50 of the glass, which gives a top of 23 + 17 = 40.
    PixelRect DisplayArea() const override {
        int right = 341;
        int left = right - kSegments.width - 31 * (kSegments.width + kCharSpace);
        int top = int(kGlass.y0) + (int(kGlass.Height()) - kSegments.height) / 2;
        return {left, top, right, top + kSegments.height - 1};
    }

    int GlyphWidth() const override { return kSegments.width; }
    int GlyphHeight() const override { return kSegments.height; }
    int CharSpace() const override { return kCharSpace; }
    // The background is taken from FontKeyColor(), so the image and the reported key colour cannot
    // drift apart.
    Canvas FontImage() const override { return MakeSegmentFontImage(kSegments, Rgb(0xFFB03A), Rgb(FontKeyColor())); }
    int FontKeyColor() const override { return 0x0000FF; }

    // Paints from back to front, so the order of the fills matters: each layer leaves only a
    // narrow edge of the one beneath it visible.
    void DrawFace(Canvas& c) const override {
        const Rect outline = {0, 0, float(kWidth), float(kHeight)};
        const float outer[4] = {kRadii[0] + 4, kRadii[1] + 4, kRadii[2] + 4, kRadii[3] + 4};
        // Carries the dark edge colour 4 pixels past the outline, so pixels on the outline itself
        // are fully covered. The radii grow by the same 4, which keeps the larger curve parallel
        // to the real one.
        c.FillShape(outline.Inset(-4), [&](float x, float y) { return RoundRectDistance4(x, y, outline.Inset(-4), outer); },
                    Solid(Rgb(0x0B0C0E)));
        // Shrinking the rectangle and its radii by the same 1.5 leaves an even dark border, round
        // the corners too.
        const Rect body = outline.Inset(1.5f);
        const float inner[4] = {kRadii[0] - 1.5f, kRadii[1] - 1.5f, kRadii[2] - 1.5f, kRadii[3] - 1.5f};
        c.FillShape(body, [&](float x, float y) { return RoundRectDistance4(x, y, body, inner); },
                    Solid(Rgb(0x5A5E66)));
        // Only the top edge moves down, by 1.2, so a thin strip of the lighter fill stays visible
        // there as a highlight.
        const Rect lower = {body.x0, body.y0 + 1.2f, body.x1, body.y1};
        c.FillShape(lower, [&](float x, float y) { return RoundRectDistance4(x, y, lower, inner); },
                    VerticalGradient(0, Rgb(0x3A3D44), float(kHeight), Rgb(0x202226)));

        // The bezel drawn over this covers all but its lowest pixel row, which remains as a light
        // lip.
        c.FillRoundRect(kBezel.Offset(0, 1), 9, Solid(Rgb(0x5C6068)), 0.6f);
        c.FillRoundRect(kBezel, 9, Solid(Rgb(0x08090A)));
        c.FillRoundRect(kGlass, 5, VerticalGradient(kGlass.y0, Rgb(0x201D18), kGlass.y1, Rgb(0x15130F)));
        PixelRect d = DisplayArea();
        // The unlit segments of all 32 cells, at 7 percent opacity so that they only hint at the
        // digits.
        for (int i = 0; i < 32; ++i) {
            int x = d.right - kSegments.width - i * (kSegments.width + kCharSpace);
            DrawSegmentGhost(c, x, d.top, kSegments, Rgb(0xFFB03A), 0.07f);
        }

        // Name plate in the free cell under the hexadecimal keys.
        c.FillRoundRect(plate.Offset(0, 1), 6, Solid(Rgb(0x4A4E55)), 0.5f);
        c.FillRoundRect(plate, 6, Solid(Rgb(0x17181B)));
        TextStyle brand = {8, 1.5f, 2.2f};
        DrawTextCentered(c, "VEMORA", (plate.x0 + plate.x1) * 0.5f, (plate.y0 + plate.y1) * 0.5f, brand,
                         Solid(Rgb(0xB08A4E)));
    }

    // Turns a button's kind into a KeyStyle and leaves the look to PaintKey. The values set before
    // the switch are defaults that a case may override; body has none.
    void DrawButton(Canvas& c, const CoverButton& b, const ButtonLook& look) const override {
        KeyStyle s;
        s.face = Rgb(0x2B2D32);
        s.glow = Rgb(0xFFC266);
        s.shadow = Rgb(0x000000);
        s.led = Rgb(0xFFB03A);
        s.hasLed = false;
        s.radius = 7;
        s.text = {12, 1.9f, 0};
        s.label = Rgb(0xEEF0F3);
        switch (b.kind) {
        case Digit: s.body = Rgb(0x50545C); s.text = {13, 2.0f, 0}; break;
        case HexDigit: s.body = Rgb(0x3E4249); s.label = Rgb(0xF2C37A); s.text = {11, 1.8f, 0}; break;
        case Function: s.body = Rgb(0x3E4249); s.text = {b.label == "<" ? 13.5f : 12.5f, 1.9f, 0}; break;
        case Operator: s.body = Rgb(0x6A6F78); s.text = {13.5f, 2.1f, 0}; break;
        case ClearKey: s.body = Rgb(0xC8463A); s.text = {10, 1.9f, 0.5f}; break;
        case EqualKey: s.body = Rgb(0xF0921E); s.label = Rgb(0x231A0E); s.text = {12, 2.2f, 0}; break;
        case Radix:
            s.body = Rgb(0x33363C); s.label = Rgb(0x9A9EA6); s.hasLed = true; s.radius = 7;
            s.checkedBody = Rgb(0x2A2C31); s.checkedLabel = Rgb(0xFFD9A0); s.text = {7.5f, 1.4f, 0.8f};
            break;
        case WindowKey:
        case CloseKey:
            s.body = Rgb(0x4A4E56); s.label = Rgb(0xC9CCD2); s.radius = 8; s.text = {6, 1.5f, 0};
            // Tests look.hot directly, so the key stays red if it is hot and pressed at once,
            // although PaintKey then drops its own hot effects.
            if (b.kind == CloseKey && look.hot) { s.body = Rgb(0xD04437); s.label = Rgb(0xFFFFFF); }
            break;
        }
        // Has to follow the switch, because it tints the final body colour 30 percent towards
        // amber. Radix keys are left out as they set their own checked colours.
        if (b.kind != Radix) {
            s.checkedBody = Mix(s.body, Rgb(0xFFB03A), 0.3f);
            s.checkedLabel = s.label;
        }
        PaintKey(c, b.key, b.label, s, look);
    }

    // Moves the colour 65 percent towards its own gray, then 18 percent towards a dark neutral, so
    // bright colours lose both saturation and brightness. The amber 0xFFB03A has a luma of 0.73
    // and ends near (0.72, 0.63, 0.50).
    Color Calm(Color c) const override {
        Color gray = {Luma(c), Luma(c), Luma(c)};
        return Mix(Mix(c, gray, 0.65f), Color{0.22f, 0.22f, 0.23f}, 0.18f);
    }

private:
    std::vector<CoverButton> buttons;
    Rect plate;
};

}  // namespace

// Allocated with new and not kept here, so the caller owns the result.
CoverDesign* MakeGraphiteCover() { return new GraphiteCover(); }

}  // namespace CoverGen
