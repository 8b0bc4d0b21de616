// The cover check on tiny covers written byte by byte, each with one fault of
// its own, and on definitions the program refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "bitmap/BmpFixture.h"
#include "core/Path.h"
#include "support/ScratchFiles.h"
#include "cover/CoverCheck.h"

namespace {

// Colours are written 0xRRGGBB. T, D and B must stay equal to the color attributes in
// TinyCover::mapItems, or the clean cover gains findings of its own. F has no map item and still
// gives no finding, unlike other colours without one.
const uint32_t T = 0xFF00FF;  // transparent region "t"
const uint32_t D = 0x0000FF;  // display "d"
const uint32_t B = 0x00FF00;  // button "0", map item "b0"
const uint32_t F = 0xFFFFFF;  // the plain face, no map item

// The index of map pixel (x, y).
size_t At(int x, int y)
{
    // Row by row with a fixed row length of 7, so At(1, 2) is 2 * 7 + 1 = 15. It fits only maps
    // that keep TinyCover's width.
    return size_t(y) * 7 + x;
}

// A clean cover: a 7 × 3 map with a transparent corner, a 3 × 2 display (a
// glyph's width and the empty column right of the last cell), the button "0"
// with its tooltip and the plain face; a font of 2 × 1 glyphs.
struct TinyCover {
    // These two describe the map alone and must agree with the number of entries in it, 7 * 3 =
    // 21. The background carries its own size.
    int width = 7;
    int height = 3;
    // The display covers (1, 0)-(3, 1) and the button (4, 0)-(5, 2); several expected messages
    // quote such positions, so moving a colour here changes them.
    std::vector<uint32_t> map = {
        T, D, D, D, B, B, F,
        F, D, D, D, B, B, F,
        F, F, F, F, B, B, F,
    };
    std::vector<unsigned char> background = Image24(7, 3, std::vector<uint32_t>(21, 0x808080));
    std::string mapItems = "<mapItem id=\"t\" color=\"#FF00FF\"/><mapItem id=\"d\" color=\"#0000FF\"/>"
                           "<mapItem id=\"b0\" color=\"#00FF00\"/>";
    // The glyph size and the image width belong together: 18 glyphs of 2 pixels make the 36
    // columns of fontImage. A case that changes one without the other produces a finding about the
    // font.
    std::string font = "width=\"2\" height=\"1\" charSpace=\"0\" transparentColor=\"#FF00FF\"";
    // Each glyph: one ink pixel, one transparent.
    std::vector<unsigned char> fontImage = Image24(36, 1, Glyphs(36));
    // Goes into the first cover only; covers in moreCovers bring their own tooltips.
    std::string toolTips = "<tooltip mapId=\"b0\">Digit 0</tooltip>";
    std::string version = "1.5";
    // More "coverImage" elements and the files they name.
    std::string images;
    // Pairs of file name and bytes, written beside the definition. The name has to match the src
    // given in images.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
    std::string moreCovers;

    // Even columns are black ink and odd ones transparent, so any width from 2 up contains both.
    // Being static, it serves the initialiser of fontImage as well as the cases that need another
    // width.
    static std::vector<uint32_t> Glyphs(int width)
    {
        std::vector<uint32_t> pixels;
        for (int x = 0; x < width; ++x)
            pixels.push_back(x % 2 ? T : 0x000000);
        return pixels;
    }

    // The tooltips are a parameter, not read from the member, so that a case can build a second
    // cover that differs from the first in nothing else. The other parts are taken as they are at
    // the time of the call, so changes to them must come before it.
    std::string Cover(const std::string& tips) const
    {
        return "<cover><window class=\"Main\">"
               "<map src=\"map.bmp\">" + mapItems + "</map>"
               "<transparentRegion mapId=\"t\"/>"
               "<coverImage class=\"BackgroundActive\" src=\"bg.bmp\"/>" + images +
               "<font src=\"font.bmp\" type=\"number\" " + font + "/>"
               "<display mapId=\"d\"/><button class=\"0\" mapId=\"b0\"/>" + tips +
               "</window></cover>\n";
    }

    // The path of the written definition.
    std::string Write(const std::string& folder) const
    {
        // The string is built from a pair of iterators because bitmap bytes contain zeros, at
        // which a conversion from a plain C string would stop.
        auto write = [&folder](const std::string& name, const std::vector<unsigned char>& bytes) {
            ScratchFiles::WriteBytes(CombinePath(folder, name), std::string(bytes.begin(), bytes.end()));
        };
        write("map.bmp", Image24(width, height, map));
        write("bg.bmp", background);
        // An empty fontImage writes no file while the definition still names font.bmp; this is how
        // a case asks for a missing font image.
        if (!fontImage.empty())
            write("font.bmp", fontImage);
        for (const auto& file : files)
            write(file.first, file.second);
        std::string path = CombinePath(folder, "CoverDef.xml");
        // The extra covers follow the first inside the same root element, so the first is cover 0
        // and the one in moreCovers is reported as "cover 1".
        CoverTest::WriteTextFile(path, "<coverDef version=\"" + version + "\">\n" + Cover(toolTips) + moreCovers +
                                           "</coverDef>\n");
        return path;
    }
};

// The findings with the fixture's folder left out of every file name.
std::vector<std::string> Lines(const CoverFindings& findings, const std::string& folder)
{
    std::vector<std::string> lines;
    for (const CoverFinding& finding : findings) {
        std::string line = finding.Format();
        // Both separators are tried, so the expected texts hold whichever one the path was joined
        // with.
        for (const std::string& prefix : {folder + "/", folder + "\\"}) {
            // One message can name a file twice, as "font.bmp: error: ... Filename: font.bmp"
            // does, so the search repeats until no prefix is left.
            for (size_t at; (at = line.find(prefix)) != std::string::npos;)
                line.erase(at, prefix.size());
        }
        lines.push_back(line);
    }
    return lines;
}

// The change is applied to a fresh TinyCover before it is written. The status is 0 without
// findings, 1 when there are only warnings and 2 as soon as one is an error.
struct Case {
    const char* name;
    std::function<void(TinyCover&)> change;
    int status;
    std::vector<std::string> expected;
};

// The findings are compared whole and in order, so an extra finding fails a case as surely as a
// missing one. In the map cut out entirely, "b0" is reported before "d" although mapItems lists
// "d" first.
const Case cases[] = {
    {"a clean cover", [](TinyCover&) {}, 0, {}},
    {"a plain 32-bit background with opaque fourth bytes",
     [](TinyCover& c) { c.background = Image32(7, 3, std::vector<uint32_t>(21, 0xFF808080)); }, 0, {}},
    {"a stray colour in the face", [](TinyCover& c) { c.map[At(1, 2)] = 0x123456; }, 1,
     {"map.bmp: warning: dead spots: 1 pixel belongs to no map item, coloured #123456, within (1, 2)-(1, 2), "
      "first at (1, 2)"}},
    {"three stray colours",
     [](TinyCover& c) {
         // Four pixels but three colours: #123456 occurs twice and is listed once. The box spans
         // columns 0 to 2 and rows 1 to 2, and only the first three positions, read row by row,
         // are named; (2, 2) is counted but left out.
         c.map[At(0, 1)] = 0x123456;
         c.map[At(0, 2)] = 0x123456;
         c.map[At(1, 2)] = 0x000001;
         c.map[At(2, 2)] = 0x000002;
     },
     1,
     {"map.bmp: warning: dead spots: 4 pixels belong to no map item, coloured #123456, #000001, #000002, "
      "within (0, 1)-(2, 2), first at (0, 1), (0, 2), (1, 2)"}},
    {"a map item no pixel has",
     [](TinyCover& c) { c.mapItems += "<mapItem id=\"spare\" color=\"#ABCDEF\"/>"; }, 1,
     {"map.bmp: warning: map item \"spare\" (#ABCDEF) has no pixels"}},
    {"a later map item of the button's colour",
     [](TinyCover& c) { c.mapItems += "<mapItem id=\"twin\" color=\"#00FF00\"/>"; }, 1,
     {"CoverDef.xml: warning: map item \"b0\" shares the colour #00FF00 with the later map item \"twin\", so it "
      "can never be hit or drawn"}},
    {"a button without tooltip", [](TinyCover& c) { c.toolTips.clear(); }, 1,
     {"CoverDef.xml: warning: button \"0\" (map item \"b0\") has no tooltip"}},
    {"a button whose tooltip is empty", [](TinyCover& c) { c.toolTips = "<tooltip mapId=\"b0\"/>"; }, 1,
     {"CoverDef.xml: warning: button \"0\" (map item \"b0\") has no tooltip"}},
    {"a pressed image one pixel wider than the background",
     [](TinyCover& c) {
         // The pixel list stays empty because the expected finding depends on the size alone, 8 x
         // 3 against 7 x 3.
         c.images = "<coverImage class=\"Pressed\" src=\"pressed.bmp\"/>";
         c.files.push_back({"pressed.bmp", Image24(8, 3, {})});
     },
     2,
     {"pressed.bmp: error: 8 x 3 pixels, but the background bg.bmp is 7 x 3; the program refuses the cover"}},
    {"a map one row lower than the background",
     [](TinyCover& c) {
         // Height and pixel list shrink together, 2 * 7 = 14, so the map remains a well-formed
         // image and only its size disagrees with the background.
         c.height = 2;
         c.map.resize(14);
     },
     2, {"map.bmp: error: 7 x 2 pixels, but the background bg.bmp is 7 x 3; the program refuses the cover"}},
    {"a display narrower than one glyph",
     [](TinyCover& c) {
         // A glyph of 3 pixels plus the empty column to its right needs 4, and the display has 3.
         // The image grows to 18 * 3 = 54 so that the font itself gives no finding.
         c.font = "width=\"3\" height=\"1\" charSpace=\"0\" transparentColor=\"#FF00FF\"";
         c.fontImage = Image24(54, 1, TinyCover::Glyphs(54));
     },
     1,
     {"map.bmp: warning: the display \"d\" at (1, 0)-(3, 1), 3 x 2 pixels, holds no digit of the 3 x 1 font"}},
    {"a font image half a glyph too wide", [](TinyCover& c) { c.fontImage = Image24(37, 1, TinyCover::Glyphs(37)); },
     1, {"font.bmp: warning: 37 pixels wide, not a whole number of 2-pixel glyphs"}},
    {"a font image without the \"-\"", [](TinyCover& c) { c.fontImage = Image24(34, 1, TinyCover::Glyphs(34)); }, 1,
     {"font.bmp: warning: holds 17 of the 18 glyphs 0-9, A-F, \".\" and \"-\""}},
    {"a font image lower than its glyphs",
     [](TinyCover& c) { c.font = "width=\"2\" height=\"2\" charSpace=\"0\" transparentColor=\"#FF00FF\""; }, 1,
     {"font.bmp: warning: 1 pixel high, lower than the 2-pixel glyphs"}},
    {"a font transparent colour that never occurs",
     [](TinyCover& c) { c.fontImage = Image24(36, 1, std::vector<uint32_t>(36, 0x000000)); }, 1,
     {"font.bmp: warning: the transparent colour #FF00FF never occurs in the glyphs, so every digit is drawn as "
      "a solid block"}},
    {"a glyph width of 0",
     [](TinyCover& c) { c.font = "width=\"0\" height=\"1\" charSpace=\"0\" transparentColor=\"#FF00FF\""; }, 1,
     {"CoverDef.xml: warning: the font's glyphs of 0 x 1 pixels show nothing"}},
    {"a map cut out entirely", [](TinyCover& c) { c.map.assign(21, T); }, 1,
     {"map.bmp: warning: every pixel is in the transparent region \"t\", so the window is cut out entirely",
      "map.bmp: warning: map item \"b0\" (#00FF00) has no pixels",
      "map.bmp: warning: map item \"d\" (#0000FF) has no pixels"}},
    {"a plain 32-bit background whose fourth bytes are 0",
     [](TinyCover& c) { c.background = Image32(7, 3, std::vector<uint32_t>(21, 0x00808080)); }, 1,
     {"bg.bmp: warning: every pixel reads with alpha 0, so a layered window shows nothing of it (a 32-bit image "
      "whose fourth bytes are 0)"}},
    {"a background of 2 bits per pixel",
     [](TinyCover& c) {
         // Built by hand because Image24 and Image32 offer no choice of bit count. The image
         // cannot be read, which makes this an error and not a warning.
         BmpFixture image;
         image.width = 7;
         image.height = 3;
         image.bitCount = 2;
         c.background = image.Build();
     },
     2, {"bg.bmp: error: Bitmap file type not supported. Filename: bg.bmp"}},
    {"a second cover without the tooltip", [](TinyCover& c) { c.moreCovers = c.Cover(""); }, 1,
     {"CoverDef.xml: warning: cover 1: button \"0\" (map item \"b0\") has no tooltip"}},
    {"a definition of an unsupported version", [](TinyCover& c) { c.version = "2.0"; }, 2,
     {"CoverDef.xml: error: An error ocurred during analysis of cover definition file. Cover definition file "
      "version \"2.0\" not supported. To use this cover, please use the latest Vemora release with support for "
      "this version."}},
    {"a font image that is missing", [](TinyCover& c) { c.fontImage.clear(); }, 2,
     {"font.bmp: error: Failed to load the bitmap file. Filename: font.bmp"}},
};

// Each case starts from a new TinyCover, so faults do not add up. The missing font case also needs
// a folder without a font.bmp from an earlier case.
TEST(CoverLintTest, EachFaultOfATinyCoverGivesItsFinding)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = CoverTest::MakeScratchFolder("lint");
        TinyCover cover;
        c.change(cover);
        CoverFindings findings = CoverCheck::Run(cover.Write(folder));
        EXPECT_EQ(c.expected, Lines(findings, folder));
        EXPECT_EQ(c.status, CoverCheck::ExitStatus(findings));
    }
}

// Four faults are combined: no tooltip, a stray colour, a font image of 34 / 2 = 17 glyphs and a
// pressed image of the wrong size. The last one holds back the findings on the second and third,
// while the missing tooltip is still reported, as it can be told from the definition.
TEST(CoverLintTest, AnImageOfAnotherSizeStopsOnlyTheChecksThatNeedTheSkin)
{
    std::string folder = CoverTest::MakeScratchFolder("lint-sorted");
    TinyCover cover;
    cover.toolTips.clear();
    cover.map[At(1, 2)] = 0x123456;
    cover.fontImage = Image24(34, 1, TinyCover::Glyphs(34));
    cover.images = "<coverImage class=\"Pressed\" src=\"pressed.bmp\"/>";
    cover.files.push_back({"pressed.bmp", Image24(8, 3, {})});
    std::vector<std::string> lines = Lines(CoverCheck::Run(cover.Write(folder)), folder);
    // No skin is built, so the stray colour and the short font image go unseen.
    ASSERT_EQ(2u, lines.size());
    // A find result of 0 means that the line begins with this text. The full wording is already
    // compared in the table of cases.
    EXPECT_EQ(0u, lines[0].find("CoverDef.xml: warning: button"));
    EXPECT_EQ(0u, lines[1].find("pressed.bmp: error:"));
}

}  // namespace
