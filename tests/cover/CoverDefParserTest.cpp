/*
 * Feeds cover definitions to the parser, mostly as text in memory, and checks either the model
 * that results or the exact fault that is reported. ParseText runs one parse and turns its result,
 * whether a definition or a thrown exception, into a ParseOutcome, which the tests then compare
 * field by field. Most inputs come from MinimalCoverDef, a valid definition with places for extra
 * window content, extra root content and the version, so a test states only what differs. Values a
 * test did not write itself, such as map item 0, belong to that minimal definition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoverTestSupport.h"
#include "core/ButtonNumber.h"
#include "core/CoverDefException.h"
#include "core/Path.h"
#include "core/XMLParseException.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverDefReader.h"

using CoverTest::MinimalCoverDef;

namespace {

// The exception family a parse ended in. The order is shared with the table in Name, so the two
// have to be changed together.
enum class Fails {
    Nothing,
    InvalidDocumentElement,
    UnsupportedVersion,
    UnknownClass,
    UnknownType,
    Color,
    UnknownID,
    MissingAttribute,
    Validate,
    XMLSyntax
};

const char* Name(Fails kind)
{
    // Indexed by the enumerator's value, one entry for each. The tests compare these names instead
    // of the enumerators so that a failure prints readable text.
    static const char* names[] = {"nothing",   "InvalidDocumentElement", "UnsupportedCoverDefVersion",
                                  "UnknownClass", "UnknownType",         "ColorStringNotUnderstood",
                                  "UnknownID", "MissingAttribute",       "CoverDefValidateException",
                                  "XMLParseException"};
    return names[static_cast<int>(kind)];
}

// Which family an exception belongs to; the most derived class wins.
Fails Classify(Exception* e)
{
    using namespace CoverDefParseExceptions;
    if (dynamic_cast<InvalidDocumentElement*>(e))
        return Fails::InvalidDocumentElement;
    if (dynamic_cast<UnsupportedCoverDefVersion*>(e))
        return Fails::UnsupportedVersion;
    if (dynamic_cast<UnknownClass*>(e))
        return Fails::UnknownClass;
    if (dynamic_cast<UnknownType*>(e))
        return Fails::UnknownType;
    if (dynamic_cast<ColorStringNotUnderstood*>(e))
        return Fails::Color;
    if (dynamic_cast<UnknownID*>(e))
        return Fails::UnknownID;
    // A missing attribute is also an XMLParseException, so it has to be tested before the general
    // syntax case below or it would be reported as XMLSyntax.
    if (dynamic_cast<XMLParseExceptions::MissingAttribute*>(e))
        return Fails::MissingAttribute;
    if (dynamic_cast<CoverDefValidateException*>(e))
        return Fails::Validate;
    if (dynamic_cast<XMLParseException*>(e))
        return Fails::XMLSyntax;
    // An exception of none of these families also ends here. Its message is then in the outcome's
    // detail and the outcome holds no definition.
    return Fails::Nothing;
}

// Everything a test may ask about one parse. A line or column of -1 means that the exception had
// no position, and coverDef is set only when nothing was thrown.
struct ParseOutcome {
    Fails kind = Fails::Nothing;
    std::string detail;  // the value the exception carries, or its text
    int line = -1;
    int column = -1;
    std::unique_ptr<CoverDef> coverDef;
};

// Parses one text with a fresh parser. Whatever the exception carries is copied into the outcome
// before it is deleted, so tests never touch the exception itself.
ParseOutcome ParseText(const std::string& xml, const std::string& languageCode = std::string())
{
    ParseOutcome outcome;
    CoverDefParser parser(languageCode);
    try {
        parser.ParseBuffer(xml.data(), static_cast<unsigned>(xml.size()));
        // Reached only when the parse did not throw; the definition then moves from the parser to
        // the outcome.
        outcome.coverDef = parser.DetachCoverDef();
    } catch (Exception* e) {
        outcome.kind = Classify(e);
        using namespace CoverDefParseExceptions;
        // The detail is the offending value where the exception has one, tag@attribute for a
        // missing attribute, for example window@class, and the plain message for the rest.
        if (auto* x = dynamic_cast<UnsupportedCoverDefVersion*>(e))
            outcome.detail = x->GetVersion();
        else if (auto* x = dynamic_cast<UnknownClass*>(e))
            outcome.detail = x->GetClassText();
        else if (auto* x = dynamic_cast<UnknownType*>(e))
            outcome.detail = x->GetTypeText();
        else if (auto* x = dynamic_cast<ColorStringNotUnderstood*>(e))
            outcome.detail = x->GetColorString();
        else if (auto* x = dynamic_cast<UnknownID*>(e))
            outcome.detail = x->GetID();
        else if (auto* x = dynamic_cast<XMLParseExceptions::MissingAttribute*>(e))
            outcome.detail = std::string(x->GetTagName()) + "@" + x->GetAttributeName();
        else
            outcome.detail = e->GetErrorMessage();
        // Kept apart from the chain above because a missing attribute has both a detail and a
        // position.
        if (auto* x = dynamic_cast<XMLParseException*>(e)) {
            outcome.line = x->GetLineNumber();
            outcome.column = x->GetColumnNumber();
        }
        EXPECT_EQ(nullptr, parser.GetCoverDef()) << "a failed parse keeps nothing";
        e->Delete();
    }
    return outcome;
}

// The outcome must hold a definition, which is why tests assert that nothing failed before they
// call this.
const CoverMainWindowInfo& MainWindow(const ParseOutcome& outcome, int cover = 0)
{
    return *outcome.coverDef->GetCoverInfo(cover)->GetMainWindowInfo();
}

// A null detail means that only the exception family is checked.
struct RefusalCase {
    const char* what;
    std::string xml;
    Fails expected;
    const char* detail;
};

TEST(CoverDefParserTest, EachFaultGivesItsOwnExceptionAndCarriesWhatWasWrong)
{
    // Some rows hold two faults to fix which one is reported first: a button with an unknown class
    // and no mapId is reported for the mapId. An empty version or src counts as a missing
    // attribute, not as a bad value.
    const RefusalCase cases[] = {
        {"the document element is not coverDef", "<coverdefs version=\"1.5\"/>", Fails::InvalidDocumentElement,
         nullptr},
        {"version 1.50 is not 1.5", MinimalCoverDef("", "", "1.50"), Fails::UnsupportedVersion, "1.50"},
        {"version 1.0a", MinimalCoverDef("", "", "1.0a"), Fails::UnsupportedVersion, "1.0a"},
        {"no version", "<coverDef><cover/></coverDef>", Fails::MissingAttribute, "coverDef@version"},
        {"an empty version counts as absent", "<coverDef version=\"\"/>", Fails::MissingAttribute,
         "coverDef@version"},
        {"a window of class Sub",
         "<coverDef version=\"1.0\"><cover><window class=\"Sub\"/></cover></coverDef>", Fails::UnknownClass, "Sub"},
        {"a window without class", "<coverDef version=\"1.0\"><cover><window/></cover></coverDef>",
         Fails::MissingAttribute, "window@class"},
        {"no cover at all", "<coverDef version=\"1.0\"/>", Fails::Validate,
         "The cover definition has no information about cover(s)."},
        {"a cover without window", "<coverDef version=\"1.0\"><cover/></coverDef>", Fails::Validate,
         "The cover has no information about main window."},
        {"a colour of three digits", MinimalCoverDef("<map><mapItem id=\"x\" color=\"#00F\"/></map>"), Fails::Color,
         "#00F"},
        {"a colour without #", MinimalCoverDef("<map><mapItem id=\"x\" color=\"00FF80\"/></map>"), Fails::Color,
         "00FF80"},
        {"a colour with G", MinimalCoverDef("<map><mapItem id=\"x\" color=\"#00GG00\"/></map>"), Fails::Color,
         "#00GG00"},
        {"a map item without colour", MinimalCoverDef("<map><mapItem id=\"x\"/></map>"), Fails::MissingAttribute,
         "mapItem@color"},
        {"an unknown image class", MinimalCoverDef("<coverImage class=\"Sideways\" src=\"a.bmp\"/>"),
         Fails::UnknownClass, "Sideways"},
        {"an empty src counts as missing", MinimalCoverDef("<coverImage class=\"Pressed\" src=\"\"/>"),
         Fails::MissingAttribute, "coverImage@src"},
        {"a button of unknown class and no mapId is missing its mapId first",
         MinimalCoverDef("<button class=\"Sqrt\"/>"), Fails::MissingAttribute, "button@mapId"},
        {"a button of unknown class", MinimalCoverDef("<button class=\"Sqrt\" mapId=\"disp\"/>"),
         Fails::UnknownClass, "Sqrt"},
        {"a button naming no map item", MinimalCoverDef("<button class=\"Plus\" mapId=\"nope\"/>"),
         Fails::UnknownID, "nope"},
        {"a tooltip naming no map item", MinimalCoverDef("<tooltip mapId=\"ghost\">Hi</tooltip>"), Fails::UnknownID,
         "ghost"},
        {"a transparent region naming no map item", MinimalCoverDef("<transparentRegion mapId=\"hole\"/>"),
         Fails::UnknownID, "hole"},
        {"map identifiers are case-sensitive", MinimalCoverDef("<button class=\"Plus\" mapId=\"DISP\"/>"),
         Fails::UnknownID, "DISP"},
        {"xml syntax error", "<coverDef version=\"1.5\"><cover></coverDef>", Fails::XMLSyntax, nullptr},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParseOutcome outcome = ParseText(c.xml);
        EXPECT_STREQ(Name(c.expected), Name(outcome.kind));
        if (c.detail) {
            EXPECT_EQ(c.detail, outcome.detail);
        }
    }
}

TEST(CoverDefParserTest, FontFaultsAreReportedInReadingOrder)
{
    struct FontCase {
        const char* font;
        Fails expected;
        const char* detail;
    };
    // Each row still contains the faults of the rows after it, so the order shows: missing
    // attributes come first, then the type, then the color. The second row lacks charSpace and
    // also has a bad type and color, yet only charSpace is reported.
    const FontCase cases[] = {
        {"type=\"number\" width=\"1\" height=\"1\" charSpace=\"0\" transparentColor=\"#000000\"",
         Fails::MissingAttribute, "font@src"},
        {"src=\"f.bmp\" type=\"letters\" width=\"1\" height=\"1\" transparentColor=\"bad\"", Fails::MissingAttribute,
         "font@charSpace"},
        {"src=\"f.bmp\" type=\"letters\" width=\"1\" height=\"1\" charSpace=\"0\" transparentColor=\"bad\"",
         Fails::UnknownType, "letters"},
        {"src=\"f.bmp\" type=\"NUMBER\" width=\"1\" height=\"1\" charSpace=\"0\" transparentColor=\"bad\"",
         Fails::Color, "bad"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.font);
        // The map, the background and the display are all in order, which leaves the font as the
        // only thing that can fail.
        std::string xml = "<coverDef version=\"1.0\"><cover><window class=\"Main\">"
                          "<map src=\"m.bmp\"><mapItem id=\"d\" color=\"#010203\"/></map>"
                          "<coverImage class=\"BackgroundActive\" src=\"b.bmp\"/>"
                          "<font " + std::string(c.font) + "/><display mapId=\"d\"/>"
                          "</window></cover></coverDef>";
        ParseOutcome outcome = ParseText(xml);
        EXPECT_STREQ(Name(c.expected), Name(outcome.kind));
        EXPECT_EQ(c.detail, outcome.detail);
    }
}

TEST(CoverDefParserTest, MissingPartsOfTheMainWindowAreReportedMapFirst)
{
    // The rows add one required part at a time, so each gets the next message: map,
    // BackgroundActive image, display, font. A Pressed image alone changes nothing, as the map is
    // asked for first.
    const struct {
        const char* window;
        const char* text;
    } cases[] = {
        {"", "Map image is required."},
        {"<coverImage class=\"Pressed\" src=\"p.bmp\"/>", "Map image is required."},
        {"<map src=\"m.bmp\"/>", "\"BackgroundActive\" image is required."},
        {"<map src=\"m.bmp\"/><coverImage class=\"BackgroundActive\" src=\"b.bmp\"/>",
         "Definition of display is required."},
        {"<map src=\"m.bmp\"><mapItem id=\"d\" color=\"#000001\"/></map>"
         "<coverImage class=\"BackgroundActive\" src=\"b.bmp\"/><display mapId=\"d\"/>",
         "Definition of font is required."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ParseOutcome outcome = ParseText("<coverDef version=\"1.1\"><cover><window class=\"main\">" +
                                         std::string(c.window) + "</window></cover></coverDef>");
        EXPECT_STREQ(Name(Fails::Validate), Name(outcome.kind));
        EXPECT_EQ(c.text, outcome.detail);
    }
}

TEST(CoverDefParserTest, PositionsPointAtTheElementConcerned)
{
    // Lines count from 1 and columns from 0: the element is on the third line after two spaces,
    // which gives 3 and 2.
    ParseOutcome wrongRoot = ParseText("<?xml version=\"1.0\"?>\n\n  <cover version=\"1.5\"/>");
    EXPECT_STREQ(Name(Fails::InvalidDocumentElement), Name(wrongRoot.kind));
    EXPECT_EQ(3, wrongRoot.line);
    EXPECT_EQ(2, wrongRoot.column);

    ParseOutcome missing = ParseText(MinimalCoverDef("      <button class=\"1\"/>\n"));
    EXPECT_STREQ(Name(Fails::MissingAttribute), Name(missing.kind));
    EXPECT_EQ(9, missing.line);
    EXPECT_EQ(6, missing.column);

    // Value exceptions carry no position.
    ParseOutcome version = ParseText(MinimalCoverDef("", "", "2.0"));
    EXPECT_EQ(-1, version.line);
}

TEST(CoverDefParserTest, NamesAndEnumeratedValuesIgnoreCaseButTheVersionDoesNot)
{
    // The accepted versions are matched as whole texts, which is why 1.50 and 1.0a are refused
    // elsewhere in these tests.
    for (const char* version : {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5"}) {
        SCOPED_TRACE(version);
        EXPECT_STREQ(Name(Fails::Nothing), Name(ParseText(MinimalCoverDef("", "", version)).kind));
    }
    ParseOutcome shouted = ParseText(
        "<COVERDEF VERSION=\"1.5\"><COVER><WINDOW CLASS=\"MAIN\">"
        "<MAP SRC=\"m.bmp\"><MAPITEM ID=\"d\" COLOR=\"#00ff80\"/></MAP>"
        "<COVERIMAGE CLASS=\"backgroundactive\" SRC=\"b.bmp\"/>"
        "<FONT SRC=\"f.bmp\" TYPE=\"Number\" WIDTH=\"3\" HEIGHT=\"4\" CHARSPACE=\"1\" TRANSPARENTCOLOR=\"#000000\"/>"
        "<BUTTON CLASS=\"backspace\" MAPID=\"d\"/><DISPLAY MAPID=\"d\"/></WINDOW></COVER></COVERDEF>");
    ASSERT_STREQ(Name(Fails::Nothing), Name(shouted.kind));
    const CoverMainWindowInfo& window = MainWindow(shouted);
    // Slot 1 holds the BackgroundActive image and 18 is the number bound to the backspace class,
    // so both lower-case class names were recognized.
    EXPECT_EQ("b.bmp", window.GetImagePath(1));
    ASSERT_NE(nullptr, window.GetButtonInfo(18));
    EXPECT_EQ(0, window.GetButtonInfo(18)->GetMapIndex());
}

TEST(CoverDefParserTest, ColorsReadSixHexDigitsAndIgnoreTheRest)
{
    // The second row has eight digits and still gives alpha 255: the last two are not read as an
    // alpha value. In #00ff80 the pairs give 0, 255 and 128.
    const struct {
        const char* text;
        ColorValue expected;
    } cases[] = {
        {"#00ff80", ColorValue(0, 255, 128, 255)},
        {"#00FF80FF", ColorValue(0, 255, 128, 255)},
        {"#aBcDeF", ColorValue(0xAB, 0xCD, 0xEF, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, CoverDefReader::ParseColor(c.text));
    }
}

TEST(CoverDefParserTest, IntegersReadLikeLeadingDecimalDigits)
{
    // A sign and the leading digits are read and the rest is dropped, so 3px is 3. Text without
    // leading digits gives 0, and a number too large for an int stops at 2147483647.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"12", 12}, {"-5", -5}, {"+7", 7}, {"3px", 3}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, CoverDefReader::ParseInteger(c.text));
    }
}

TEST(CoverDefParserTest, WindowAttributesAndTheirDefaults)
{
    // Smoothing is -1 when absent, AUTO, 0 or not a number, and 0 only for the word no. Only FALSE
    // switches usedAgainstAlpha off. Steps are held between 1 and 256, so -5 becomes 1 and 257
    // becomes 256, and the first hotting element counts: 6, not 9.
    const struct {
        const char* extra;
        int edgeSmoothing;
        bool usedAgainstAlpha;
        int hottingSteps;
    } cases[] = {
        {"", -1, true, 1},
        {"<transparentRegion mapId=\"disp\" edgeSmoothing=\"3\"/>", 3, true, 1},
        {"<transparentRegion mapId=\"disp\" edgeSmoothing=\"no\"/>", 0, true, 1},
        {"<transparentRegion mapId=\"disp\" edgeSmoothing=\"0\"/>", -1, true, 1},
        {"<transparentRegion mapId=\"disp\" edgeSmoothing=\"abc\"/>", -1, true, 1},
        {"<transparentRegion mapId=\"disp\" edgeSmoothing=\"AUTO\"/>", -1, true, 1},
        {"<transparentRegion mapId=\"disp\" usedAgainstAlpha=\"FALSE\"/>", -1, false, 1},
        {"<transparentRegion mapId=\"disp\" usedAgainstAlpha=\"maybe\"/>", -1, true, 1},
        {"<hotting steps=\"0\"/>", -1, true, 1},
        {"<hotting steps=\"-5\"/>", -1, true, 1},
        {"<hotting steps=\"6\"/><hotting steps=\"9\"/>", -1, true, 6},
        {"<hotting steps=\"256\"/>", -1, true, 256},
        {"<hotting steps=\"257\"/>", -1, true, 256},
        {"<hotting steps=\"2147483647\"/>", -1, true, 256},
        {"<hotting steps=\"99999999999999999999\"/>", -1, true, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        ParseOutcome outcome = ParseText(MinimalCoverDef(c.extra));
        ASSERT_STREQ(Name(Fails::Nothing), Name(outcome.kind)) << outcome.detail;
        const CoverMainWindowInfo& window = MainWindow(outcome);
        EXPECT_EQ(c.edgeSmoothing, window.GetEdgeSmoothing());
        EXPECT_EQ(c.usedAgainstAlpha, window.IsUsedAgainstAlpha());
        EXPECT_EQ(c.hottingSteps, window.GetHottingSteps());
    }
}

TEST(CoverDefParserTest, AFullWindowIsReadIntoTheModel)
{
    // Nearly every element here competes with another of its kind, either in the minimal
    // definition or in this text, so the checks below show which one is kept: the first for maps
    // and fonts, the last for images and buttons of one class.
    ParseOutcome outcome = ParseText(MinimalCoverDef(
        "<basePoint x=\"12\" y=\"-3\"/>"
        "<map src=\"ignored.bmp\"><mapItem id=\"plus\" color=\"#102030\"/><mapItem id=\"disp\" color=\"#405060\"/></map>"
        "<tooltip mapId=\"plus\">Add</tooltip>"
        "<transparentRegion mapId=\"plus\"/>"
        "<coverImage class=\"Pressed\" src=\"p1.bmp\"/><coverImage class=\"Pressed\" src=\"sub/p2.bmp\"/>"
        "<font src=\"font2.bmp\" type=\"number\" width=\"5\" height=\"6\" charSpace=\"2\" transparentColor=\"#010203\"/>"
        "<button class=\"Plus\" mapId=\"disp\"/><button class=\"Plus\" mapId=\"plus\"/><button class=\"1\" mapId=\"plus\"/>"));
    ASSERT_STREQ(Name(Fails::Nothing), Name(outcome.kind)) << outcome.detail;
    const CoverMainWindowInfo& window = MainWindow(outcome);
    EXPECT_EQ(12, window.GetBasePointX());
    EXPECT_EQ(-3, window.GetBasePointY());
    // Items of every map are collected; only the first map names the image.
    ASSERT_EQ(3, window.GetMapItemCount());
    EXPECT_EQ("plus", window.GetMapItem(1)->id);
    EXPECT_EQ(ColorValue(0x10, 0x20, 0x30, 255), window.GetMapItem(1)->color);
    EXPECT_EQ("map.bmp", window.GetImagePath(CoverMainWindowInfo::MapSlot));
    // Two maps items named disp: the first wins.
    EXPECT_EQ(0, window.GetDisplayInfo()->GetMapIndex());
    // The tooltip names plus, which is item 1, because the minimal definition's own item comes
    // first in the list.
    ASSERT_EQ(1, window.GetToolTipCount());
    EXPECT_EQ(1, window.GetToolTipInfo(0)->GetMapIndex());
    EXPECT_EQ("Add", window.GetToolTipInfo(0)->GetText());
    EXPECT_EQ(1, window.GetTransparentRegionIndex());
    // The later Pressed image replaces p1.bmp. The expected path is built with CombinePath because
    // the stored path uses the platform's separator, whatever the definition wrote.
    std::string expectedPressed = CombinePath("sub", "p2.bmp");
    EXPECT_EQ(expectedPressed, window.GetImagePath(3));
    // Only the first font counts.
    EXPECT_EQ("font.bmp", window.GetImagePath(CoverMainWindowInfo::FontSlot));
    // 8, 10, 1 and the magenta key color are the minimal definition's own font values; the 5, 6
    // and 2 given above must not appear.
    EXPECT_EQ(8, window.GetFontInfo()->GetWidth());
    EXPECT_EQ(10, window.GetFontInfo()->GetHeight());
    EXPECT_EQ(1, window.GetFontInfo()->GetCharSpace());
    EXPECT_EQ(ColorValue(255, 0, 255, 255), window.GetFontInfo()->GetTransparentColor());
    // The later button of a class replaces the earlier; 1 and Plus share an item.
    EXPECT_EQ(1, window.GetButtonInfo(20)->GetMapIndex());
    // Buttons 1 and 20 both sit on item 1, and the lookup by item returns the lower number. Item 2
    // is the second disp, which no button refers to because that name leads to item 0.
    EXPECT_EQ(1, window.FindButtonNumber(1));
    EXPECT_EQ(-1, window.FindButtonNumber(2));
}

TEST(CoverDefParserTest, EveryButtonClassBindsItsOwnNumber)
{
    // Each button gets a map item of its own (items may share a colour), so a
    // class read as another number shows as a button bound to the wrong item.
    std::string items;
    std::string buttons;
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        const char* buttonClass = CoverDefReader::ButtonClassName(number);
        // Stops the test before a null name is added to a string below.
        ASSERT_NE(nullptr, buttonClass) << number;
        std::string id = "b" + std::to_string(number);
        items += "<mapItem id=\"" + id + "\" color=\"#010203\"/>";
        buttons += std::string("<button class=\"") + buttonClass + "\" mapId=\"" + id + "\"/>";
    }
    ParseOutcome outcome = ParseText(MinimalCoverDef("<map src=\"ignored.bmp\">" + items + "</map>" + buttons));
    ASSERT_STREQ(Name(Fails::Nothing), Name(outcome.kind)) << outcome.detail;
    const CoverMainWindowInfo& window = MainWindow(outcome);
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        SCOPED_TRACE(CoverDefReader::ButtonClassName(number));
        ASSERT_NE(nullptr, window.GetButtonInfo(number));
        // Compared by identifier, not by index: the minimal definition already has an item at
        // index 0, so b0 is not item 0.
        EXPECT_EQ("b" + std::to_string(number), window.GetButtonInfo(number)->GetMapID());
    }
    // None and Count lie outside the button numbers, and for both the name is null.
    EXPECT_EQ(nullptr, CoverDefReader::ButtonClassName(ButtonNumber::None));
    EXPECT_EQ(nullptr, CoverDefReader::ButtonClassName(ButtonNumber::Count));
}

TEST(CoverDefParserTest, SeveralCoversAndWindowsTheLastWindowWins)
{
    // This window has a map and nothing else, so it fails validation on its own.
    std::string window1 = "<window class=\"Main\"><map src=\"first.bmp\"/></window>";
    std::string window2 = "<window class=\"Main\"><map src=\"m.bmp\"><mapItem id=\"d\" color=\"#000001\"/></map>"
                          "<coverImage class=\"BackgroundActive\" src=\"b.bmp\"/>"
                          "<font src=\"f.bmp\" type=\"number\" width=\"1\" height=\"1\" charSpace=\"0\""
                          " transparentColor=\"#000000\"/><display mapId=\"d\"/></window>";
    // A window that fails validation fails the file even when a later one is fine.
    EXPECT_STREQ(Name(Fails::Validate),
                 Name(ParseText("<coverDef version=\"1.2\"><cover>" + window1 + window2 + "</cover></coverDef>").kind));
    // The first cover has two windows and the second has one, yet the count is 2: windows of one
    // cover do not add covers.
    ParseOutcome two = ParseText("<coverDef version=\"1.2\"><cover>" + window2 + window2 + "</cover><cover>" +
                                 window2 + "</cover></coverDef>");
    ASSERT_STREQ(Name(Fails::Nothing), Name(two.kind)) << two.detail;
    EXPECT_EQ(2, two.coverDef->GetCoverCount());
}

TEST(CoverDefParserTest, TextsCollapseWhiteSpaceAndKeepBreaksAndPre)
{
    // Outside pre, runs of white space become one space and vanish at the ends, next to a break
    // and next to pre. Inside pre everything stays. An unknown element is dropped with its
    // content, and a comment leaves no gap. In the last row the tab becomes a space and the final
    // newline goes, but the carriage return written as a character reference survives.
    const struct {
        const char* title;
        const char* expected;
    } cases[] = {
        {"  Hello\n   world  ", "Hello world"},
        {"Hello<br/>world", "Hello\nworld"},
        {"a<b>x</b>c", "ac"},
        {"a<!-- note -->c", "ac"},
        {"x <pre>  two  spaces\n kept </pre> y", "x  two  spaces\n kept y"},
        {"<pre>a<br/>b<pre> c </pre></pre>", "a\nb c "},
        {"tab\there&#13;\n", "tab here\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ParseOutcome outcome = ParseText(MinimalCoverDef("", std::string("<title>") + c.title + "</title>"));
        ASSERT_STREQ(Name(Fails::Nothing), Name(outcome.kind)) << outcome.detail;
        EXPECT_EQ(c.expected, outcome.coverDef->GetTitle());
    }
}

TEST(CoverDefParserTest, DeeplyNestedPreElementsDoNotExhaustTheStack)
{
    // A reader that called itself once per level would need 100000 nested calls here, so this
    // guards against going back to recursion.
    const int depth = 100000;
    std::string title;
    for (int i = 0; i < depth; ++i)
        title += "<pre>";
    title += " deep ";
    for (int i = 0; i < depth; ++i)
        title += "</pre>";
    ParseOutcome outcome = ParseText(MinimalCoverDef("", "<title>" + title + "</title>"));
    ASSERT_STREQ(Name(Fails::Nothing), Name(outcome.kind)) << outcome.detail;
    // The spaces around the word survive because the text lies inside pre.
    EXPECT_EQ(" deep ", outcome.coverDef->GetTitle());
}

TEST(CoverDefParserTest, LocalizedTextsComeFromTheFirstMatchingAltText)
{
    // For enAM the title has two candidates. T1 in the second block matches t1 without regard to
    // case and comes first, so the third block is not used. The description has no enAM text and
    // keeps its own.
    std::string root =
        "<about>About</about>"
        "<title id=\"t1\">Plain</title>"
        "<description id=\"d1\">Desc</description>"
        "<language lang=\"enam\"><altText textId=\"other\">no</altText></language>"
        "<language lang=\"enAM\"><altText textId=\"T1\">Second <br/>language</altText></language>"
        "<language lang=\"enAM\"><altText textId=\"t1\">Third</altText></language>"
        "<language lang=\"jaJP\"><altText textId=\"d1\">Japanese</altText></language>";
    ParseOutcome english = ParseText(MinimalCoverDef("", root), "enAM");
    ASSERT_STREQ(Name(Fails::Nothing), Name(english.kind)) << english.detail;
    EXPECT_EQ("About", english.coverDef->GetAbout());
    EXPECT_EQ("Second\nlanguage", english.coverDef->GetTitle());
    EXPECT_EQ("Desc", english.coverDef->GetDescription());

    // The tooltip carries the same identifier as the description, so one altText translates both.
    // The title has no jaJP text and stays Plain.
    ParseOutcome japanese = ParseText(MinimalCoverDef("<tooltip mapId=\"disp\" id=\"d1\">tip</tooltip>", root), "jaJP");
    ASSERT_STREQ(Name(Fails::Nothing), Name(japanese.kind)) << japanese.detail;
    EXPECT_EQ("Plain", japanese.coverDef->GetTitle());
    EXPECT_EQ("Japanese", japanese.coverDef->GetDescription());
    EXPECT_EQ("Japanese", MainWindow(japanese).GetToolTipInfo(0)->GetText());

    // Without a language code the translations are left aside and each element keeps its own text.
    ParseOutcome none = ParseText(MinimalCoverDef("", root));
    EXPECT_EQ("Plain", none.coverDef->GetTitle());
}

TEST(CoverDefParserTest, ImagePathsOutsideTheCoverFolderAreRefused)
{
    // The forms are a parent folder, an absolute path, a network share, a drive letter, and a path
    // that goes down one folder and then up two. The parse runs on text in memory, so the path is
    // judged by its spelling and not by what is on disk.
    const char* refused[] = {"../other.bmp", "/etc/passwd", "\\\\server\\share\\a.bmp", "C:x.bmp", "sub/../../x.bmp"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        ParseOutcome image = ParseText(MinimalCoverDef(std::string("<coverImage class=\"Pressed\" src=\"") + path + "\"/>"));
        EXPECT_STREQ(Name(Fails::Validate), Name(image.kind));
        EXPECT_NE(std::string::npos, image.detail.find(path)) << image.detail;
        // The font has a src and no other attribute, so a validation fault instead of a missing
        // attribute shows that the path is checked as soon as it is read.
        ParseOutcome font = ParseText("<coverDef version=\"1.0\"><cover><window class=\"Main\"><font src=\"" +
                                      std::string(path) + "\"/></window></cover></coverDef>");
        EXPECT_STREQ(Name(Fails::Validate), Name(font.kind));
    }
    // Here the parent folder is written with a backslash. The full message is compared because the
    // window lacks other parts too, and their absence would give the same exception class.
    ParseOutcome map = ParseText("<coverDef version=\"1.0\"><cover><window class=\"Main\"><map src=\"..\\m.bmp\"/>"
                                 "</window></cover></coverDef>");
    EXPECT_STREQ(Name(Fails::Validate), Name(map.kind));
    EXPECT_EQ("The image path \"..\\m.bmp\" is not allowed: a cover may only name files inside its own folder.",
              map.detail);
}

TEST(CoverDefParserTest, ParseReadsAFileAndAMissingFileKeepsNothing)
{
    std::string folder = CoverTest::MakeScratchFolder("parser-file");
    std::string path = CombinePath(folder, "CoverDef.xml");
    CoverTest::WriteTextFile(path, MinimalCoverDef());
    // One parser is used for all three parses, so what it keeps from one to the next is part of
    // the test.
    CoverDefParser parser;
    parser.Parse(path.c_str());
    ASSERT_NE(nullptr, parser.GetCoverDef());
    // Detaching hands the definition over and leaves the parser empty, while the definition itself
    // stays usable.
    std::unique_ptr<CoverDef> held(parser.DetachCoverDef());
    EXPECT_EQ(nullptr, parser.GetCoverDef());
    EXPECT_EQ(1, held->GetCoverCount());

    // Fills the parser again without detaching, so that the last check can show the failed parse
    // discarding an earlier result and not merely finding none.
    parser.Parse(path.c_str());
    std::string missing = CombinePath(folder, "nothing.xml");
    try {
        parser.Parse(missing.c_str());
        ADD_FAILURE() << "a missing file parsed";
    } catch (Exception* e) {
        e->Delete();
    }
    EXPECT_EQ(nullptr, parser.GetCoverDef());
}

}  // namespace
