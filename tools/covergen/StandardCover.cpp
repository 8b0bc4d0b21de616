// The default cover: a light desktop calculator with a grey LCD, portrait,
// softly rounded corners. Its base point is the top-left corner of the digits.
#include <cmath>

#include "tools/covergen/ButtonTexts.h"
#include "tools/covergen/CoverDesign.h"
#include "tools/covergen/KeyPainter.h"
#include "tools/covergen/SegmentFont.h"

namespace CoverGen {

namespace {

// A button carries its kind as a plain int, and the kind decides both its margin in ButtonArea and
// its look in DrawButton. DrawButton sets the body colour only inside its cases, so a new kind
// needs a case there.
enum Kind { Digit, HexDigit, Function, Operator, ClearKey, EqualKey, Radix, WindowKey, CloseKey };

const int kWidth = 364;
const int kHeight = 468;
const float kCorner = 20.0f;
const SegmentMetrics kSegments = {9, 18, 2, 8};
const int kCharSpace = 1;

// The glass lies five pixels inside the bezel on every side, for example 17 - 12 at the left and
// 104 - 99 at the bottom. DisplayArea centres the digits vertically on the glass, but their right
// edge is a separate number there and must be moved by hand.
const Rect kBezel = {12, 42, 352, 104};
const Rect kGlass = {17, 47, 347, 99};

// All positions are pixels from the top-left corner of the window. The constructor lays out the
// keys once, and ButtonArea and DrawButton work from the rectangles stored then. Buttons() hands
// out a reference to the member list, so it is valid only as long as the cover exists.
class StandardCover : public CoverDesign {
public:
    StandardCover() {
        const float left = 16, right = 348;
        // Window buttons, top right.
        buttons.push_back(MakeButton("Minimize", {306, 13, 324, 31}, WindowKey, "_"));
        buttons.push_back(MakeButton("Close", {330, 13, 348, 31}, CloseKey, "*"));

        // Radix toggles.
        const char* radixClasses[4] = {"Hex", "Dec", "Oct", "Bin"};
        const char* radixLabels[4] = {"HEX", "DEC", "OCT", "BIN"};
        // Four keys and three gaps of 8 fill the 332 pixels between the margins: (332 - 24) / 4 =
        // 77, so the last key runs from 271 to 348.
        float radixWidth = (right - left - 3 * 8) / 4;
        for (int i = 0; i < 4; ++i) {
            float x = left + i * (radixWidth + 8);
            buttons.push_back(MakeButton(radixClasses[i], {x, 114, x + radixWidth, 138}, Radix, radixLabels[i]));
        }

        // Hexadecimal digits in one row of six.
        const char* hex[6] = {"A", "B", "C", "D", "E", "F"};
        // This is (332 - 30) / 6, about 50.33, so key edges can fall between pixels; ButtonArea
        // rounds them outwards.
        float hexWidth = (right - left - 5 * 6) / 6;
        for (int i = 0; i < 6; ++i) {
            float x = left + i * (hexWidth + 6);
            buttons.push_back(MakeButton(hex[i], {x, 147, x + hexWidth, 179}, HexDigit, hex[i]));
        }

        // The main keypad: four columns, five rows.
        struct Cell {
            const char* buttonClass;
            int column, row, span;
            int kind;
            const char* label;
        };
        const Cell cells[] = {
            {"Clear", 0, 0, 1, ClearKey, "AC"}, {"BackSpace", 1, 0, 1, Function, "<"},
            {"Negate", 2, 0, 1, Function, "~"}, {"Div", 3, 0, 1, Operator, "/"},
            {"7", 0, 1, 1, Digit, "7"}, {"8", 1, 1, 1, Digit, "8"}, {"9", 2, 1, 1, Digit, "9"},
            {"Times", 3, 1, 1, Operator, "*"},
            {"4", 0, 2, 1, Digit, "4"}, {"5", 1, 2, 1, Digit, "5"}, {"6", 2, 2, 1, Digit, "6"},
            {"Minus", 3, 2, 1, Operator, "-"},
            {"1", 0, 3, 1, Digit, "1"}, {"2", 1, 3, 1, Digit, "2"}, {"3", 2, 3, 1, Digit, "3"},
            {"Plus", 3, 3, 1, Operator, "+"},
            {"0", 0, 4, 2, Digit, "0"}, {"Point", 2, 4, 1, Digit, "."}, {"Equal", 3, 4, 1, EqualKey, "="},
        };
        const float gap = 8, keyHeight = 46, top = 190;
        float keyWidth = (right - left - 3 * gap) / 4;
        for (const Cell& c : cells) {
            float x0 = left + c.column * (keyWidth + gap);
            // A wide key also takes the gaps it spans: the 0 key is 2 * 77 + 8 = 162 pixels wide,
            // from 16 to 178, and so ends level with the 8 key above it.
            float x1 = x0 + c.span * keyWidth + (c.span - 1) * gap;
            // Rows are 54 pixels apart. The last one runs from 406 to 452, which leaves the same
            // 16 pixels below it as at the sides.
            float y0 = top + c.row * (keyHeight + gap);
            buttons.push_back(MakeButton(c.buttonClass, {x0, y0, x1, y0 + keyHeight}, c.kind, c.label));
        }
    }

    std::string Folder() const override { return "default"; }
    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    float OutlineDistance(float x, float y) const override {
        return RoundRectDistance(x, y, {0, 0, float(kWidth), float(kHeight)}, kCorner);
    }

    LocalizedText Title() const override { return {"Vemora Standard", "Vemora スタンダード"}; }
    LocalizedText Description() const override {
        return {"The standard Vemora face: a light desktop calculator with a grey LCD showing 32 digits.",
                "Vemora の標準カバー。32 桁の液晶表示を備えた明るい色の卓上電卓です。"};
    }
    LocalizedText About() const override {
        return {"Vemora Standard cover, version 1.0\n"
                "Drawn by the Vemora cover generator.\n"
                "Hover a key to see what it does; drag the face to move the window.",
                "Vemora スタンダード カバー 1.0 版\n"
                "Vemora のカバー生成ツールで描画しました。\n"
                "キーにマウスを重ねると説明が表示されます。ボタン以外の部分をドラッグするとウィンドウを移動できます。"};
    }

    int BasePointX() const override { return DisplayArea().left; }
    int BasePointY() const override { return DisplayArea().top; }
    int HottingSteps() const override { return 5; }
    std::string EdgeSmoothing() const override { return "auto"; }

    const std::vector<CoverButton>& Buttons() const override { return buttons; }
    // Gives whole pixels with right and bottom inclusive, hence the - 1. The hex digits need the
    // smaller margin because they stand only 6 pixels apart: A ends at 66.33 and gets right edge
    // 67 + 2 - 1 = 68, while B starts at 72.33 and gets left edge 72 - 2 = 70. With a margin of 3
    // both areas would claim column 69. The bottom margin is 3 for every kind, which still leaves
    // the rows apart.
    PixelRect ButtonArea(const CoverButton& b) const override {
        int grow = (b.kind == HexDigit || b.kind == WindowKey || b.kind == CloseKey) ? 2 : 3;
        return {int(std::floor(b.key.x0)) - grow, int(std::floor(b.key.y0)) - grow,
                int(std::ceil(b.key.x1)) + grow - 1, int(std::ceil(b.key.y1)) + 3};
    }
    PixelRect DisplayArea() const override {
        // Thirty-two cells, right-aligned in the glass with the same margin on both sides.
        int right = 342;
        // This is 342 - 9 - 31 * 10 = 23. Columns 23 to 342 are 320 pixels, which is 32 cells of a
        // 9 pixel glyph and its space.
        int left = right - kSegments.width - 31 * (kSegments.width + kCharSpace);
        // This is 47 + (52 - 18) / 2 = 64, so the digits fill rows 64 to 81.
        int top = int(kGlass.y0) + (int(kGlass.Height()) - kSegments.height) / 2;
        return {left, top, right, top + kSegments.height - 1};
    }

    int GlyphWidth() const override { return kSegments.width; }
    int GlyphHeight() const override { return kSegments.height; }
    int CharSpace() const override { return kCharSpace; }
    // The background comes from FontKeyColor(), so the image and the key colour reported for it
    // can't drift apart. The ink is the colour DrawFace uses for the unlit segments.
    Canvas FontImage() const override { return MakeSegmentFontImage(kSegments, Rgb(0x1E2620), Rgb(FontKeyColor())); }
    int FontKeyColor() const override { return 0xFF00FF; }

    void DrawFace(Canvas& c) const override {
        const Rect outline = {0, 0, float(kWidth), float(kHeight)};
        // The rim colour runs out to the image border, so a hard-cut window edge shows the rim, never a blend.
        c.FillRoundRect(outline.Inset(-4), kCorner + 4, Solid(Rgb(0x5A5F68)));
        // The radius shrinks by as much as the edge moves in, which keeps the corners of all the
        // layers concentric.
        c.FillRoundRect(outline.Inset(1.5f), kCorner - 1.5f, Solid(Rgb(0xFFFFFF)));
        // The top edge starts 1.2 pixels lower than the white layer's, so a thin white highlight
        // stays visible along the top.
        c.FillRoundRect(Rect{1.5f, 2.7f, kWidth - 1.5f, kHeight - 1.5f}, kCorner - 1.5f,
                        VerticalGradient(0, Rgb(0xF3F4F6), float(kHeight), Rgb(0xD5D8DE)));

        TextStyle brand = {8.5f, 1.6f, 2.6f};
        DrawText(c, "VEMORA", 20, 17, brand, Solid(Rgb(0x7B8390)));

        // LCD: a dark bezel, then the glass with faint unlit segments in every cell.
        c.FillRoundRect(kBezel.Offset(0, 1), 9, Solid(Rgb(0xFFFFFF)), 0.8f);
        c.FillRoundRect(kBezel, 9, VerticalGradient(kBezel.y0, Rgb(0x30353D), kBezel.y1, Rgb(0x474D57)));
        c.FillRoundRect(kGlass, 5, Solid(Rgb(0x8C9884)));
        // The lighter glass starts 1.5 pixels lower than the darker fill, which remains as a
        // shadow under the upper edge of the bezel.
        Rect glass = {kGlass.x0, kGlass.y0 + 1.5f, kGlass.x1, kGlass.y1};
        c.FillRoundRect(glass, 5, VerticalGradient(glass.y0, Rgb(0xC5D0BA), glass.y1, Rgb(0xD2DCC7)));
        PixelRect d = DisplayArea();
        for (int i = 0; i < 32; ++i) {
            // This must follow the same cell step as DisplayArea, or lit digits would not cover
            // their ghosts. The last cell, i = 31, starts at 342 - 9 - 310 = 23, the left edge of
            // the display.
            int x = d.right - kSegments.width - i * (kSegments.width + kCharSpace);
            DrawSegmentGhost(c, x, d.top, kSegments, Rgb(0x1E2620), 0.08f);
        }
    }

    // Sets defaults first, then lets the kind override them, and leaves the painting to PaintKey.
    // Radii of half the key height give round ends: 12 for the 24 pixel radix keys, and 9 for the
    // 18 pixel window keys, which become circles.
    void DrawButton(Canvas& c, const CoverButton& b, const ButtonLook& look) const override {
        KeyStyle s;
        s.face = Rgb(0xE4E6EA);
        s.glow = Rgb(0x6FA8FF);
        s.shadow = Rgb(0x1A1F28);
        s.led = Rgb(0x4BE07A);
        s.hasLed = false;
        s.radius = 7;
        s.text = {13, 2.0f, 0};
        s.label = Rgb(0x2A2F37);
        switch (b.kind) {
        case Digit: s.body = Rgb(0xFCFCFD); s.text = {15, 2.1f, 0}; break;
        case HexDigit: s.body = Rgb(0xE1E7F0); s.label = Rgb(0x34496A); s.text = {12, 1.9f, 0}; s.radius = 6; break;
        case Function: s.body = Rgb(0xCDD2DA); s.text = {b.label == "<" ? 16.0f : 15.0f, 2.0f, 0}; break;
        case Operator: s.body = Rgb(0x55709A); s.label = Rgb(0xFFFFFF); s.text = {16, 2.3f, 0}; break;
        case ClearKey: s.body = Rgb(0xE0603A); s.label = Rgb(0xFFFFFF); s.text = {12, 2.1f, 0.6f}; break;
        case EqualKey: s.body = Rgb(0x2C6BD2); s.label = Rgb(0xFFFFFF); s.text = {16, 2.4f, 0}; break;
        case Radix:
            s.body = Rgb(0x4B5059); s.label = Rgb(0xB4B9C1); s.radius = 12; s.hasLed = true;
            s.checkedBody = Rgb(0x32363D); s.checkedLabel = Rgb(0xFFFFFF); s.text = {8, 1.5f, 1.0f};
            break;
        case WindowKey:
        case CloseKey:
            s.body = Rgb(0xCDD1D8); s.label = Rgb(0x555B66); s.radius = 9; s.text = {7, 1.6f, 0};
            if (b.kind == CloseKey && look.hot) { s.body = Rgb(0xD63C32); s.label = Rgb(0xFFFFFF); }
            s.glow = b.kind == CloseKey ? Rgb(0xFF8A80) : s.glow;
            break;
        }
        // This has to follow the switch, since the tint starts from the final body colour,
        // including the red of a hot close key.
        if (b.kind != Radix) {
            // Only the radix keys are ever shown checked; others get a tint so the image stays meaningful.
            s.checkedBody = Mix(s.body, Rgb(0x6FA8FF), 0.35f);
            s.checkedLabel = s.label;
        }
        PaintKey(c, b.key, b.label, s, look);
    }

    // Pulls the colour 62% towards its own grey, then 14% towards a light grey. The second step
    // also lifts dark colours: black ends near 0.14 * 0.86 = 0.12.
    Color Calm(Color c) const override {
        Color gray = {Luma(c), Luma(c), Luma(c)};
        return Mix(Mix(c, gray, 0.62f), Color{0.86f, 0.87f, 0.88f}, 0.14f);
    }

private:
    std::vector<CoverButton> buttons;
};

}  // namespace

// The caller receives the only pointer to the new object.
CoverDesign* MakeStandardCover() { return new StandardCover(); }

}  // namespace CoverGen
