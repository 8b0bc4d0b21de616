/*
 * Checks the function numbers 0 to 30 that tie keymap names, calculator input and the key editor
 * together. MainWindowKeyFunc maps names to numbers and back, while KeyFunc turns a number into an
 * engine input, tells whether it is usable in a radix and lists the functions in editor order. In
 * the lookups, -1 stands for "no such function", and the same value ends the editor list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/CalcCore.h"
#include "core/ButtonNumber.h"
#include "core/ResourceID.h"
#include "keymap/MainWindowKeyFunc.h"

namespace {

TEST(MainWindowKeyFuncTest, NamesAreMatchedExactlyAndWhole)
{
    struct Case {
        const char* name;
        int func;
    } cases[] = {
        {"0", 0}, {"9", 9}, {"A", 10}, {"F", 15}, {"Point", 16}, {"Clear", 17}, {"BS", 18},
        {"Equal", 19}, {"Plus", 20}, {"Minus", 21}, {"Times", 22}, {"Div", 23}, {"Negate", 24},
        {"Hex", 25}, {"Dec", 26}, {"Oct", 27}, {"Bin", 28}, {"Minimize", 29}, {"Close", 30},
        // Case, the cover vocabulary and padding do not match.
        {"bs", -1}, {"BackSpace", -1}, {"Backspace", -1}, {"a", -1}, {" Clear", -1},
        {"Clear ", -1}, {"", -1}, {"10", -1},
    };
    MainWindowKeyFunc funcs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.func, funcs.NameToFunc(c.name));
    }
}

// The string starts as "stale" and is set so again before 31, to show that an id outside the range
// clears the output instead of leaving the old name there.
TEST(MainWindowKeyFuncTest, FuncToNameRoundTripsAndRefusesOutsideIDs)
{
    MainWindowKeyFunc funcs;
    std::string name = "stale";
    for (int id = 0; id < ButtonNumber::Count; ++id) {
        funcs.FuncToName(id, name);
        EXPECT_EQ(id, funcs.NameToFunc(name.c_str()));
    }
    funcs.FuncToName(30, name);
    EXPECT_EQ("Close", name);
    funcs.FuncToName(-1, name);
    EXPECT_EQ("", name);
    name = "stale";
    funcs.FuncToName(31, name);
    EXPECT_EQ("", name);
}

// Ids up to Negate pass through unchanged, but the four radix functions must map to the engine's
// own constants. Minimize and Close act on no engine input and give -1, just like ids out of
// range.
TEST(KeyFuncTest, RadixFunctionsUseTheEngineOrder)
{
    EXPECT_EQ(CalcCore::InputHexadecimal, KeyFunc::EngineInput(ButtonNumber::Hex));
    EXPECT_EQ(CalcCore::InputDecimal, KeyFunc::EngineInput(ButtonNumber::Dec));
    EXPECT_EQ(CalcCore::InputOctal, KeyFunc::EngineInput(ButtonNumber::Oct));
    EXPECT_EQ(CalcCore::InputBinary, KeyFunc::EngineInput(ButtonNumber::Bin));
    for (int id = 0; id <= ButtonNumber::Negate; ++id)
        EXPECT_EQ(id, KeyFunc::EngineInput(id));
    EXPECT_EQ(-1, KeyFunc::EngineInput(ButtonNumber::Minimize));
    EXPECT_EQ(-1, KeyFunc::EngineInput(ButtonNumber::Close));
    EXPECT_EQ(-1, KeyFunc::EngineInput(-1));
    EXPECT_EQ(-1, KeyFunc::EngineInput(31));
}

// In octal, for example, 7 is enabled and 8 is not. From Point upward the radix makes no
// difference, so those ids are expected to be enabled in all four.
TEST(KeyFuncTest, DigitsOutsideTheRadixAreDisabled)
{
    struct Case {
        int radix;
        int lastEnabledDigit;
    } cases[] = {
        {CalcCore::Decimal, 9}, {CalcCore::Hexadecimal, 15}, {CalcCore::Octal, 7}, {CalcCore::Binary, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radix);
        for (int digit = 0; digit <= 15; ++digit)
            EXPECT_EQ(digit <= c.lastEnabledDigit, KeyFunc::IsEnabledInRadix(digit, c.radix)) << digit;
        for (int id = ButtonNumber::Point; id < ButtonNumber::Count; ++id)
            EXPECT_TRUE(KeyFunc::IsEnabledInRadix(id, c.radix)) << id;
    }
}

TEST(KeyFuncTest, EditorOrderListsEveryFunctionOnceAndEndsWithMinusOne)
{
    const int expected[] = {17, 18, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                            20, 21, 22, 23, 19, 16, 24, 25, 26, 27, 28, 29, 30};
    std::set<int> seen;
    int row = 0;
    for (; KeyFunc::kEditorOrder[row].function != -1; ++row) {
        // Stops the loop before expected, which has 31 entries, is read past its end should the
        // closing -1 be absent.
        ASSERT_LT(row, ButtonNumber::Count);
        EXPECT_EQ(expected[row], KeyFunc::kEditorOrder[row].function) << row;
        // String ids run parallel to function numbers: the first row, function 17, must use
        // IDS_FUNCTION_BASE + 17. Reordering rows is therefore harmless to the texts, but
        // renumbering functions is not.
        EXPECT_EQ(IDS_FUNCTION_BASE + KeyFunc::kEditorOrder[row].function, KeyFunc::kEditorOrder[row].stringID);
        seen.insert(KeyFunc::kEditorOrder[row].function);
    }
    EXPECT_EQ(ButtonNumber::Count, row);
    // The row count alone would accept a function listed twice in place of another; the set counts
    // distinct ones.
    EXPECT_EQ(static_cast<size_t>(ButtonNumber::Count), seen.size());
}

}  // namespace
