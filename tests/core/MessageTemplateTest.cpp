/*
 * Checks how FormatMessageTemplate fills placeholders of the form %index:conversion% from a
 * MessageArgs list, and how it refuses bad ones. Tests that expect text go through Fill, which
 * starts from an empty string, while the refusal table calls the formatter directly to see whether
 * the output string was touched. A refusal arrives as a MessageFormatException thrown by pointer,
 * which the catching test reads first and then releases with Delete.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ComponentExceptions.h"
#include "core/MessageTemplate.h"

namespace {

// The MessageArgs parameter lets a call pass a braced list mixing numbers and texts, as in
// {"file.xml", 42}. An exception from the formatter passes straight through, which the
// broken-template test relies on.
std::string Fill(const char* templateText, MessageArgs args)
{
    std::string out;
    FormatMessageTemplate(out, templateText, args);
    return out;
}

TEST(MessageTemplateTest, FillsStringPlaceholders)
{
    // Each row passes three arguments, so an unused one is an empty text, not an absent one.
    // Arguments without a placeholder are ignored. A placeholder counts only if the indexes below
    // it are used too: with 0 and 2 but no 1, "%2:s%" stays in the text as written. Of two
    // placeholders with the same index only the last is filled. "%%%0:s%%%" reads as an escaped
    // percent, the placeholder and another escaped percent, giving "%x%".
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
        EXPECT_EQ(c.expected, Fill(c.templateText, {c.first, c.second, c.third}));
    }
}

TEST(MessageTemplateTest, FillsIntegerPlaceholdersInAnyOrder)
{
    EXPECT_EQ(" [Line:12, Column:-7]", Fill(" [Line:%0:d%, Column:%1:d%]", {12, -7}));
    EXPECT_EQ("7 before 12", Fill("%1:d% before %0:d%", {12, 7}));
    // Width 4 pads 42 with two blanks, and the number may come first in the text although it is
    // the second argument.
    EXPECT_EQ("[  42] of file.xml", Fill("[%1:4d%] of %0:s%", {"file.xml", 42}));
}

TEST(MessageTemplateTest, BrokenPlaceholderThrowsCarryingTheTemplate)
{
    // The rows break off at different points: nothing after the percent, no colon after the index,
    // no closing percent, and an end of text right after the index. A literal percent has to be
    // doubled, so "50% done" is an error and not plain text.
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
            Fill(templateText, {"a", "b"});
            ADD_FAILURE() << "no exception";
        } catch (MessageFormatException* e) {
            EXPECT_STREQ(templateText, e->GetTemplate());
            EXPECT_STREQ("Message format error.", e->GetErrorMessage());
            // The exception object lives on until Delete, so the template and message have to be
            // compared before this call.
            e->Delete();
        }
    }
}

TEST(MessageTemplateTest, NumberConversionsWithFlagsWidthAndPrecision)
{
    // The results follow the printf rules. In the last row 26 is 1a in hex, precision 3 makes it
    // 01a, and width 8 adds five blanks: a given precision cancels the 0 flag, and + has no effect
    // on an unsigned conversion.
    struct Case {
        const char* templateText;
        int number;
        const char* expected;
    } cases[] = {
        {"%0:x%", 255, "ff"},
        {"%0:#X%", 255, "0XFF"},
        {"%0:08d%", -42, "-0000042"},
        {"%0:+i%", 5, "+5"},
        {"[%0: d%]", 5, "[ 5]"},
        {"%0:u%", -1, "4294967295"},
        {"[%0:-5d%]", 3, "[3    ]"},
        {"%0:.3d%", 7, "007"},
        {"%0:+08.3x%", 26, "     01a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText);
        EXPECT_EQ(c.expected, Fill(c.templateText, {c.number}));
    }
    // 999 is the widest field accepted, giving 998 blanks and the digit; the refusal table below
    // holds the 1000 that fails.
    EXPECT_EQ(std::string(998, ' ') + "7", Fill("%0:999d%", {7}));
    // The cast makes the argument a text, and a null text has to print as an empty one.
    EXPECT_EQ("[]", Fill("[%0:s%]", {static_cast<const char*>(nullptr)}));
    // Precision 2 cuts "abc" to "ab" first, then width 3 with the minus flag pads it on the right.
    EXPECT_EQ("[ab ]", Fill("[%0:-3.2s%]", {"abc"}));
}

// Templates come from language packs; a wrong one used to reach printf with an
// int where a pointer was expected, and crashed while an error was being shown.
TEST(MessageTemplateTest, PlaceholdersThatDoNotFitTheirArgumentAreRefused)
{
    struct Case {
        const char* why;
        const char* templateText;
        MessageArg first;
        MessageArg second;
        // How many of first and second are really passed; a 0 beyond this count only fills the
        // row.
        size_t count;
    } cases[] = {
        {"text conversion for a menu ID", "Unable to display menu. \nMenu ID: %0:s%", 7000, 0, 1},
        {"text conversion for a line", " [Line:%0:s%, Column:%1:d%]", 2, 1, 2},
        {"text conversion for a column", " [Line:%0:d%, Column:%1:s%]", 2, 1, 2},
        {"number conversion for a text", "Filename: %0:d%", "C:\\a.txt", 0, 1},
        {"hex for a text", "%0:x%", "abc", 0, 1},
        {"writes back through n", "%0:n%", 1, 0, 1},
        {"n for a text", "%0:n%", "abc", 0, 1},
        {"width from the arguments", "%0:*d%", 5, 7, 2},
        {"precision from the arguments", "%0:.*s%", 5, "abc", 2},
        {"printf's own positions", "%0:2$s%", "a", "b", 2},
        {"long modifier", "%0:ld%", 1, 0, 1},
        {"long long modifier", "%0:lld%", 1, 0, 1},
        {"char modifier", "%0:hhd%", 1, 0, 1},
        {"size modifier", "%0:zu%", 1, 0, 1},
        {"wide text", "%0:ls%", "abc", 0, 1},
        {"floating point", "%0:f%", 1, 0, 1},
        {"character", "%0:c%", 65, 0, 1},
        {"pointer", "%0:p%", "abc", 0, 1},
        {"octal is not among the conversions", "%0:o%", 8, 0, 1},
        {"empty conversion", "%0:%", 1, 0, 1},
        {"two conversions in one", "%0:s %s%", "a", "b", 2},
        {"# is undefined for d", "%0:#d%", 1, 0, 1},
        {"0 is undefined for s", "%0:05s%", "a", 0, 1},
        {"+ is meaningless for s", "%0:+s%", "a", 0, 1},
        {"thousands grouping", "%0:'d%", 1000, 0, 1},
        {"width of four digits", "%0:1000d%", 1, 0, 1},
        {"precision of four digits", "%0:.1000s%", "a", 0, 1},
        {"width past int", "%0:99999999999d%", 1, 0, 1},
        {"no argument at all", "%0:s%", 0, 0, 0},
        {"index past the arguments", "%0:d% and %1:d%", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MessageArgs args;
        // Adds the arguments in order until count is reached. With count 1 only first goes in, and
        // with count 0 the list stays empty, so that even index 0 has nothing to refer to.
        for (const MessageArg& arg : {c.first, c.second}) {
            if (args.GetCount() < c.count)
                args.Add(arg);
        }
        // The marker shows that a refusal leaves the output as it was. This matters for "%0:d% and
        // %1:d%" with one argument, where the first placeholder is good and the error comes only
        // with the second.
        std::string out = "untouched";
        try {
            FormatMessageTemplate(out, c.templateText, args);
            ADD_FAILURE() << "no exception, gave " << out;
        } catch (MessageFormatException* e) {
            EXPECT_STREQ(c.templateText, e->GetTemplate());
            e->Delete();
        }
        EXPECT_EQ("untouched", out);
    }
}

TEST(MessageTemplateTest, ArgumentsLongerThanTheFirstBufferComeOutWhole)
{
    std::string longText(3000, 'x');
    // The different ending shows up a result that was cut, which a row of equal letters would hide
    // less clearly.
    longText += "end";
    EXPECT_EQ("<" + longText + ">", Fill("<%0:s%>", {longText.c_str()}));

    // Together past 1024 while each alone is shorter, and swapped.
    std::string a(700, 'a');
    std::string b(700, 'b');
    EXPECT_EQ(b + "|" + a, Fill("%1:s%|%0:s%", {a.c_str(), b.c_str()}));

    // The two placeholders touch, so the percent closing one and the percent opening the next must
    // not be read as an escaped percent, even at 200000 characters.
    std::string huge(100000, 'h');
    EXPECT_EQ(huge + huge, Fill("%0:s%%1:s%", {huge.c_str(), huge.c_str()}));
}

// An argument holding the joining byte used to split into a piece too many.
TEST(MessageTemplateTest, ArgumentsContainingControlBytesStayIntact)
{
    // The literal is split before b because b is a hex digit and would otherwise become part of
    // the \x1e escape.
    const char* tricky[] = {"a\x1e" "b", "\x1f", "\x1e\x1f\x1e", "x\x1e"};
    for (const char* argument : tricky) {
        SCOPED_TRACE(testing::PrintToString(argument));
        // Both orders are tried, so the control bytes stand once before and once after the other
        // argument.
        EXPECT_EQ(std::string("[") + argument + "|second]", Fill("[%0:s%|%1:s%]", {argument, "second"}));
        EXPECT_EQ(std::string("second|") + argument, Fill("%1:s%|%0:s%", {argument, "second"}));
    }
}

}  // namespace
