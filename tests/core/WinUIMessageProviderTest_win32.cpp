// Windows only: texts loaded from the string table of this test program itself
// (WinUIMessageProviderTest.rc.in).
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "CodePage932.h"
#include "WinUIMessageProviderTestIDs.h"
#include "core/ComponentExceptions.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "core/WinUIMessageProvider.h"

namespace {

class FixedModule : public LanguageModuleSource {
public:
    explicit FixedModule(void* module) : module(module) {}
    void* GetLanguageModule() override { return module; }

private:
    void* module;
};

// "hyou" (table) in UTF-8; two bytes, 95 5C, in code page 932.
const char Hyou[] = "\xe8\xa1\xa8";

std::string Repeat(const std::string& piece, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

std::string InAnsiCodePage(const std::string& utf8)
{
    std::unique_ptr<char[]> converted(UTF8ToMultiByte(utf8.c_str()));
    return converted.get();
}

void ExpectTextsLoadWhole()
{
    struct Case {
        const char* what;
        int messageID;
        std::string utf8;
    } cases[] = {
        {"300 ASCII letters", IDS_TEST_ASCII_300, std::string(300, 'a')},
        {"127 double-byte characters, 254 bytes", IDS_TEST_JAPANESE_127, Repeat(Hyou, 127)},
        {"128 double-byte characters, 256 bytes", IDS_TEST_JAPANESE_128, Repeat(Hyou, 128)},
        {"a letter and 127 double-byte characters", IDS_TEST_A_JAPANESE_127, "a" + Repeat(Hyou, 127)},
        {"200 double-byte characters", IDS_TEST_JAPANESE_200, Repeat(Hyou, 200)},
        {"1000 double-byte characters", IDS_TEST_JAPANESE_1000, Repeat(Hyou, 1000)},
    };
    FixedModule program(GetModuleHandleA(nullptr));
    WinUIMessageProvider provider(&program);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "stale";
        provider.LoadMessageText(c.messageID, text);
        EXPECT_EQ(InAnsiCodePage(c.utf8), text);
    }
}

TEST(WinUIMessageProviderTest, LongTextsLoadWhole)
{
    ExpectTextsLoadWhole();
}

// LoadStringA leaves out a double-byte character that does not fit, so a long
// Japanese text stopped growing the buffer at 254 bytes of 256 and stayed cut.
TEST_F(CodePage932Test, LongJapaneseTextsLoadWhole)
{
    ASSERT_EQ("\x95\x5c", InAnsiCodePage(Hyou));
    ExpectTextsLoadWhole();
}

TEST_F(CodePageUTF8Test, LongTextsOfThreeAndFourByteCharactersLoadWhole)
{
    ASSERT_EQ(Hyou, InAnsiCodePage(Hyou));
    ExpectTextsLoadWhole();
    // Four bytes each: 63 of them take 252 bytes of a first buffer of 256, 64
    // would take 256.
    const char Grin[] = "\xf0\x9f\x98\x80";
    FixedModule program(GetModuleHandleA(nullptr));
    WinUIMessageProvider provider(&program);
    struct Case {
        int messageID;
        std::string utf8;
    } cases[] = {
        {IDS_TEST_EMOJI_63, Repeat(Grin, 63)},
        {IDS_TEST_EMOJI_64, Repeat(Grin, 64)},
        {IDS_TEST_A_EMOJI_63, "a" + Repeat(Grin, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageID);
        std::string text;
        provider.LoadMessageText(c.messageID, text);
        EXPECT_EQ(c.utf8, text);
    }
}

TEST(WinUIMessageProviderTest, MissingTextsAreEmptyAndTemplatesAreFilled)
{
    // Without a module of its own, the program's module is current.
    FixedModule none(nullptr);
    WinUIMessageProvider provider(&none);
    for (int missing : {IDS_TEST_MISSING, -1, 0x10000 + IDS_TEST_TEMPLATE}) {
        SCOPED_TRACE(missing);
        std::string text = "stale";
        provider.LoadMessageText(missing, text);
        EXPECT_EQ("", text);
    }

    WinUIMessageProvider withoutSource(nullptr);
    std::string text;
    withoutSource.FormatMessageText(text, IDS_TEST_TEMPLATE, {7000});
    EXPECT_EQ("Unable to display menu. \nMenu ID: 7000", text);
    try {
        withoutSource.FormatMessageText(text, IDS_TEST_TEMPLATE, {"7000"});
        ADD_FAILURE() << "a text argument for %0:d% was accepted";
    } catch (MessageFormatException* e) {
        EXPECT_STREQ("Unable to display menu. \nMenu ID: %0:d%", e->GetTemplate());
        e->Delete();
    }
}

TEST(WinUIMessageProviderTest, TextsAnEarlierPackLacksAreTheEnglishOnes)
{
    // This test program stands in for a pack that has only the test texts.
    FixedModule pack(GetModuleHandleA(nullptr));
    WinUIMessageProvider provider(&pack);
    std::string text;
    provider.LoadMessageText(IDS_PACKAGE_ERROR, text);
    EXPECT_EQ("The cover package cannot be installed.\n", text);
    provider.LoadMessageText(IDS_TEST_MISSING, text);
    EXPECT_EQ("", text) << "an ID no release has stays without a text";
    provider.LoadMessageText(IDS_TEST_TEMPLATE, text);
    EXPECT_EQ("Unable to display menu. \nMenu ID: %0:d%", text) << "the pack's own text wins";
}

}  // namespace
