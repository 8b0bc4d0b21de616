/*
 * Pins how a setting's text is read as a number or a flag, and how typed values become text. The
 * reading tests feed raw strings through one helper, while the writing test uses the typed
 * constructors and takes a path there and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Path.h"
#include "settings/SettingValue.h"

namespace {

SettingValue Text(const char* text)
{
    SettingValue value;
    value.SetString(text);
    return value;
}

TEST(SettingValueTest, NumbersAreReadUpToTheFirstCharacterThatIsNotPartOfThem)
{
    // Leading white space and one sign directly before the digits are accepted. Reading is
    // decimal, so "0x10" stops at the x and gives 0, and "007" gives 7.
    const struct {
        const char* text;
        int32_t number;
    } cases[] = {
        {"255", 255},    {" 42", 42},     {"\t\n7", 7},     {"42px", 42},   {"-17", -17},
        {"+5", 5},       {"abc", 0},      {"", 0},          {"- 3", 0},     {"0x10", 0},
        {"3.9", 3},      {"007", 7},      {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Beyond 32 bits the nearest 32-bit value is taken.
        {"99999999999999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.number, Text(c.text).GetInteger());
    }
}

TEST(SettingValueTest, OnlyTheExactWordTrueIsTrue)
{
    const struct {
        const char* text;
        bool flag;
    } cases[] = {
        {"true", true}, {"True", false}, {"TRUE", false}, {" true", false},
        {"true ", false}, {"1", false}, {"yes", false}, {"", false}, {"false", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.flag, Text(c.text).GetBoolean());
    }
}

TEST(SettingValueTest, ValuesAreWrittenAsTheFileStoresThem)
{
    EXPECT_EQ("", SettingValue().GetString());
    EXPECT_EQ("-5", SettingValue(int32_t(-5)).GetString());
    EXPECT_EQ("2147483647", SettingValue(int32_t(2147483647)).GetString());
    EXPECT_EQ("true", SettingValue(true).GetString());
    EXPECT_EQ("false", SettingValue(false).GetString());

    // Built from parts, so the path carries the platform's own separator; the stored text must
    // still use "/", and reading it back must restore the native form.
    Path path = Path("Covers").Append("blue").Append("CoverDef.xml");
    SettingValue stored(path);
    EXPECT_EQ("Covers/blue/CoverDef.xml", stored.GetString());
    Path back;
    stored.GetPath(back);
    EXPECT_EQ(path.GetString(), back.GetString());
}

}  // namespace
