/*
 * Checks the conversions between UTF-8 and the narrow text of the system, and the helpers that
 * validate, walk and cut such text. Some converters return a new array the caller must free, which
 * ToMultiByte and ToUTF8 wrap; the String variants overwrite a std::string instead. Malformed
 * input raises no error in the cases here. Tests that need the narrow text to be UTF-8 are
 * compiled only outside Windows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/MultiByteText.h"
#include "core/TextEncoding.h"

namespace {

// The unique_ptr for arrays frees the converter's result with delete[], after the returned string
// has copied it.
std::string ToMultiByte(const std::string& utf8)
{
    std::unique_ptr<char[]> converted(UTF8ToMultiByte(utf8.c_str()));
    return converted.get();
}

std::string ToUTF8(const std::string& multiByte)
{
    std::unique_ptr<char[]> converted(MultiByteToUTF8(multiByte.c_str()));
    return converted.get();
}

TEST(TextEncodingTest, EmptyAndASCIITextsConvertUnchanged)
{
    for (const char* text : {"", "a", "Covers\\default\\CoverDef.xml", "Keymaps/standard.vmkxw"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text, ToMultiByte(text));
        EXPECT_EQ(text, ToUTF8(text));
        // The old content shows that the String variants replace the text and do not append to it,
        // even when the input is empty.
        std::string out = "old";
        UTF8ToMultiByteString(out, text);
        EXPECT_EQ(text, out);
        out = "old";
        MultiByteToUTF8String(out, text);
        EXPECT_EQ(text, out);
    }
}

TEST(TextEncodingTest, LengthsAroundTheStackBufferGiveTheSameResult)
{
    // 255 characters and the terminator fill the 256 units kept on the stack.
    for (size_t length : {254u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'k');
        // The different last character shows whether the end of the text was lost at the change
        // from stack to heap.
        text[length - 1] = 'z';
        EXPECT_EQ(text, ToMultiByte(text));
        EXPECT_EQ(text, ToUTF8(text));
    }
}

TEST(TextEncodingTest, CRLFVariantPutsACarriageReturnBeforeEveryLineFeed)
{
    // The conversion does not look at what precedes a line feed, so "\r\n" comes out as "\r\r\n".
    // Input should therefore have bare line feeds. A carriage return alone stays as it is.
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"one\ntwo", "one\r\ntwo"},
        {"one\r\ntwo", "one\r\r\ntwo"},
        {"\n\n", "\r\n\r\n"},
        {"no line feed\r", "no line feed\r"},
        {"end\n", "end\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        std::string out = "old";
        UTF8ToMultiByteStringCRLF(out, c.input);
        EXPECT_EQ(c.expected, out);
    }
}

TEST(TextEncodingTest, MalformedUTF8IsReplacedNotReported)
{
    std::string out;
    // The bytes ff and fe do not occur in UTF-8, and the c3 at the end lacks its second byte. Only
    // the survival of the letters around them is fixed here, not what replaces the bad bytes. The
    // literal is split because b is a hex digit.
    UTF8ToMultiByteString(out, "a\xff\xfe" "b\xc3");
    EXPECT_EQ('a', out.front());
    EXPECT_NE(std::string::npos, out.find('b'));
}

TEST(TextEncodingTest, WellFormedUTF8IsToldFromEverythingElse)
{
    // Overlong forms spell a character in more bytes than it needs: c0 af carries the bits of 2f,
    // the slash, which has to be the single byte 2f. They are refused although their bit patterns
    // look complete.
    struct Case {
        const char* bytes;
        bool wellFormed;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xc3\xa9 \xe8\xa1\xa8 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true},  // e acute, hyou, grin, U+10FFFF
        {"\x93\xfa\x96\x7b\x8c\xea", false},  // "nihongo" in Shift_JIS
        {"Fran\xe7" "ais", false},                // code page 1252
        {"\xc3", false},                          // cut
        {"\xe8\xa1", false},                      // cut
        {"\xc0\xaf", false},                      // overlong "/"
        {"\xe0\x80\xaf", false},                 // overlong "/"
        {"\xf0\x80\x80\xaf", false},             // overlong "/"
        {"\xed\xa0\x80", false},                 // a surrogate
        {"\xf4\x90\x80\x80", false},             // above U+10FFFF
        {"\x80", false},                          // a lone continuation byte
        {"\xe8\x41\xa8", false},                 // an ASCII byte inside a sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        // The length comes from strlen, so a row cannot hold a zero byte.
        EXPECT_EQ(c.wellFormed, IsWellFormedUTF8(c.bytes, std::strlen(c.bytes)));
    }
}

TEST(TextEncodingTest, TheUTF8WalkStepsOverWholeSequencesAndStopsAtTheEnd)
{
    // The x after a sequence shows that the step ends right behind it. In "\xe8\\" the backslash
    // does not continue the lead byte and is left for the next step, so a separator after a
    // damaged character is still found.
    struct Case {
        const char* text;
        size_t step;
    } cases[] = {
        {"a", 1}, {"\xc3\xa9x", 2}, {"\xe8\xa1\xa8x", 3}, {"\xf0\x9f\x98\x80x", 4},
        // A cut sequence ends at the byte that does not continue it.
        {"\xe8\xa1", 2}, {"\xe8\\", 1}, {"\xf0\x9f", 2}, {"\x80x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(c.step, static_cast<size_t>(NextUTF8Char(c.text) - c.text));
    }
}

#ifndef _WIN32
TEST(TextEncodingTest, CutTextsEndBetweenUTF8Characters)
{
    const char* text = "a\xc3\xa9\xe8\xa1\xa8\xf0\x9f\x98\x80";  // 1, 2, 3 and 4 bytes
    // Indexed by the room in bytes, giving the bytes that fit. Characters end at 1, 3, 6 and 10,
    // so room 5 gives 3 because the three-byte character would need 6. Room 11 gives 10, the whole
    // text.
    size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
    for (size_t room = 0; room < sizeof expected / sizeof expected[0]; ++room) {
        SCOPED_TRACE(room);
        EXPECT_EQ(expected[room], FitMultiByteText(text, room));
    }
}

TEST(TextEncodingTest, CodePagesOfOtherSystemsConvertToUTF8)
{
    std::string out;
    CodePageToMultiByteString(out, 932, "\x93\xfa\x96\x7b\x8c\xea");
    EXPECT_EQ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", out);  // "nihongo"
    // In code page 1252 the byte 80 is the euro sign, which takes three bytes in UTF-8.
    CodePageToMultiByteString(out, 1252, "Fran\xe7" "ais \x80");
    EXPECT_EQ("Fran\xc3\xa7" "ais \xe2\x82\xac", out);
    CodePageToMultiByteString(out, 1251, "\xcf\xf0\xee");
    EXPECT_EQ("\xd0\x9f\xd1\x80\xd0\xbe", out);
    // An unknown code page copies the bytes unchanged, so the result need not be valid UTF-8.
    CodePageToMultiByteString(out, 99999, "unknown \xe7");
    EXPECT_EQ("unknown \xe7", out);
}

TEST(TextEncodingTest, NarrowTextIsUTF8OnPosix)
{
    // Holds characters of one, two, three and four bytes, which must pass both ways byte for byte.
    const char* utf8 = "Gr\xc3\xbc\xc3\x9f" "e \xe8\xa1\xa8\xe3\x82\xbd \xf0\x9f\x98\x80";
    EXPECT_EQ(utf8, ToMultiByte(utf8));
    EXPECT_EQ(utf8, ToUTF8(utf8));
}
#endif

}  // namespace
