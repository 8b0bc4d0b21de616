/*
 * Checks the radix table against the running engine, so that the digits, lengths and radix codes
 * stated in its rows cannot drift from what the engine accepts, and then checks the table's
 * lookups.
 */
#include "calc/RadixTable.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/CalcCore.h"
#include "calc/CalcDisplay.h"

namespace {

class ShownDisplay : public CalcDisplay {
public:
    void SetDisplayText(const char* t) override { text = t; }
    void SetOperatorState(int) override {}
    void SetRadixState(int r) override { radix = r; }
    void SetErrorState(int) override {}

    std::string Shown() const { return text.substr(text.find_first_not_of(' ')); }

    std::string text;
    int radix = -1;
};

// Every row's input selects its own radix in the engine, whose entry then takes
// the row's highest digit as often as the row says, and no digit of the base.
TEST(RadixTableTest, EachRowAgreesWithTheEngine)
{
    for (const RadixTable::Row& row : RadixTable::kRows) {
        SCOPED_TRACE(row.base);
        ShownDisplay display;
        CalcCore calc;
        calc.Init(&display, 32);
        // Decimal is in force after Init, so leaving it first makes the decimal row's input a real
        // change.
        calc.Input(CalcCore::InputHexadecimal);
        calc.Input(row.input);
        EXPECT_EQ(row.radix, display.radix);

        const int highest = static_cast<int>(row.base) - 1;
        const char highestChar = "0123456789ABCDEF"[highest];
        unsigned length = row.integerDigits ? row.integerDigits : 14;
        // Presses one digit more than fits: with a length of 14, fifteen 9s must leave fourteen.
        for (unsigned i = 0; i <= length; ++i)
            calc.Input(static_cast<CalcCore::InputCode>(highest));
        // Digit codes end at 15, so base 16 has no digit too high to try.
        if (row.base < 16)
            calc.Input(static_cast<CalcCore::InputCode>(row.base));
        std::string expected(length, highestChar);
        if (row.radix == CalcCore::Decimal)
            expected += '.';
        EXPECT_EQ(expected, display.Shown());
    }
}

TEST(RadixTableTest, LooksUpByRadixAndByButton)
{
    EXPECT_EQ(nullptr, RadixTable::Find(-1));
    EXPECT_EQ(nullptr, RadixTable::Find(RadixTable::kCount));
    // Of falls back to the decimal row where Find returns null.
    EXPECT_EQ(CalcCore::Decimal, RadixTable::Of(RadixTable::kCount).radix);
    EXPECT_EQ(nullptr, RadixTable::FindByButton(ButtonNumber::Plus));
    for (const RadixTable::Row& row : RadixTable::kRows) {
        SCOPED_TRACE(row.base);
        ASSERT_NE(nullptr, RadixTable::FindByButton(row.button));
        EXPECT_EQ(row.radix, RadixTable::FindByButton(row.button)->radix);
        // Compares addresses, so Of must return the table's own row and not a copy.
        EXPECT_EQ(&row, &RadixTable::Of(row.radix));
    }
}

}  // namespace
