#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TextEncoding.h"

namespace {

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
        text[length - 1] = 'z';
        EXPECT_EQ(text, ToMultiByte(text));
        EXPECT_EQ(text, ToUTF8(text));
    }
}

TEST(TextEncodingTest, CRLFVariantPutsACarriageReturnBeforeEveryLineFeed)
{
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
    UTF8ToMultiByteString(out, "a\xff\xfe" "b\xc3");
    EXPECT_EQ('a', out.front());
    EXPECT_NE(std::string::npos, out.find('b'));
}

#ifndef _WIN32
TEST(TextEncodingTest, NarrowTextIsUTF8OnPosix)
{
    const char* utf8 = "Gr\xc3\xbc\xc3\x9f" "e \xe8\xa1\xa8\xe3\x82\xbd \xf0\x9f\x98\x80";
    EXPECT_EQ(utf8, ToMultiByte(utf8));
    EXPECT_EQ(utf8, ToUTF8(utf8));
}
#endif

}  // namespace
