#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "core/ComponentExceptions.h"
#include "core/MessageTemplate.h"

namespace {

std::string Fill(const char* templateText, ...)
{
    va_list args;
    va_start(args, templateText);
    std::string out;
    try {
        FormatMessageTemplate(out, templateText, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return out;
}

TEST(MessageTemplateTest, FillsStringPlaceholders)
{
    struct Case {
        const char* templateText;
        const char* first;
        const char* second;
        const char* third;
        const char* expected;
    } cases[] = {
        {"100%% of %0:s%", "abc", "", "", "100% of abc"},
        {"%1:s% then %0:s%", "first", "second", "", "second then first"},
        {"plain text, 50%% off", "a", "b", "c", "plain text, 50% off"},
        {"", "a", "", "", ""},
        {"Attribute \"%1:s%\" not specified for tag \"%0:s%\".", "button", "id", "",
         "Attribute \"id\" not specified for tag \"button\"."},
        {"index 1 missing: %0:s% %2:s%", "a", "b", "c", "index 1 missing: a %2:s%"},
        {"last one wins: %0:s% %0:s%", "a", "", "", "last one wins: %0:s% a"},
        {"negative stays: %-1:s% %0:s%", "a", "", "", "negative stays: %-1:s% a"},
        {"no index reads as 0: %:s%", "a", "", "", "no index reads as 0: a"},
        {"blanks and sign before the index: % +1:s% %0:s%", "a", "b", "", "blanks and sign before the index: b a"},
        {"%%%0:s%%%", "x", "", "", "%x%"},
        {"%2:s%%1:s%%0:s%", "a", "bb", "ccc", "cccbba"},
        {"empty argument: [%0:s%]", "", "", "", "empty argument: []"},
        {"flags pass through: [%0:-4s%] [%1:.2s%]", "ab", "xyz", "", "flags pass through: [ab  ] [xy]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText);
        EXPECT_EQ(c.expected, Fill(c.templateText, c.first, c.second, c.third));
    }
}

TEST(MessageTemplateTest, FillsIntegerPlaceholdersInAnyOrder)
{
    EXPECT_EQ(" [Line:12, Column:-7]", Fill(" [Line:%0:d%, Column:%1:d%]", 12, -7));
    EXPECT_EQ("7 before 12", Fill("%1:d% before %0:d%", 12, 7));
    EXPECT_EQ("[  42] of file.xml", Fill("[%1:4d%] of %0:s%", "file.xml", 42));
}

TEST(MessageTemplateTest, BrokenPlaceholderThrowsCarryingTheTemplate)
{
    const char* broken[] = {
        "Rate: 5%",
        "50% done",
        "%0s%",
        "%0:s",
        "ok %0:s% then %1",
    };
    for (const char* templateText : broken) {
        SCOPED_TRACE(templateText);
        try {
            Fill(templateText, "a", "b");
            ADD_FAILURE() << "no exception";
        } catch (MessageFormatException* e) {
            EXPECT_STREQ(templateText, e->GetTemplate());
            EXPECT_STREQ("Message format error.", e->GetErrorMessage());
            e->Delete();
        }
    }
}

TEST(MessageTemplateTest, ArgumentsLongerThanTheFirstBufferComeOutWhole)
{
    std::string longText(3000, 'x');
    longText += "end";
    EXPECT_EQ("<" + longText + ">", Fill("<%0:s%>", longText.c_str()));

    // Together past 1024 while each alone is shorter, and swapped.
    std::string a(700, 'a');
    std::string b(700, 'b');
    EXPECT_EQ(b + "|" + a, Fill("%1:s%|%0:s%", a.c_str(), b.c_str()));

    std::string huge(100000, 'h');
    EXPECT_EQ(huge + huge, Fill("%0:s%%1:s%", huge.c_str(), huge.c_str()));
}

// An argument holding the joining byte used to split into a piece too many.
TEST(MessageTemplateTest, ArgumentsContainingControlBytesStayIntact)
{
    const char* tricky[] = {"a\x1e" "b", "\x1f", "\x1e\x1f\x1e", "x\x1e"};
    for (const char* argument : tricky) {
        SCOPED_TRACE(testing::PrintToString(argument));
        EXPECT_EQ(std::string("[") + argument + "|second]", Fill("[%0:s%|%1:s%]", argument, "second"));
        EXPECT_EQ(std::string("second|") + argument, Fill("%1:s%|%0:s%", argument, "second"));
    }
}

}  // namespace
