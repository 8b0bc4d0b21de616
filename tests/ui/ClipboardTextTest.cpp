/*
 * Checks the rules between the clipboard and the calculator as plain functions, without a real
 * clipboard or window. A key is mapped to copy or paste, a display text is turned into the text to
 * copy, and a pasted text is parsed into a PastedNumber. That number carries digits, a sign and
 * the engine inputs that would type it, and EngineTakesWhole then decides whether an engine of a
 * given width can hold it. Parsing depends on the radix but not on the width, so the two steps are
 * tested apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/CalcCore.h"
#include "keymap/KeyEventParameter.h"
#include "ui/ClipboardText.h"

namespace {

using ClipboardText::PastedNumber;

const int kShift = KeyEventParameter::ModifierShift;
const int kCtrl = KeyEventParameter::ModifierCtrl;
const int kAlt = KeyEventParameter::ModifierAlt;
const int kInsert = 0x2D;

TEST(ClipboardTextTest, OnlyTheFourShortcutsCopyOrPaste)
{
    const struct {
        KeyEventParameter key;
        ClipboardText::Action action;
    } cases[] = {
        {KeyEventParameter('C', kCtrl), ClipboardText::Copy},
        {KeyEventParameter(kInsert, kCtrl), ClipboardText::Copy},
        {KeyEventParameter('V', kCtrl), ClipboardText::Paste},
        {KeyEventParameter(kInsert, kShift), ClipboardText::Paste},
        // Bits above shift, ctrl and alt never tell keys apart.
        {KeyEventParameter('C', kCtrl | 8), ClipboardText::Copy},
        {KeyEventParameter('C', 0), ClipboardText::NoAction},
        {KeyEventParameter('C', kCtrl | kShift), ClipboardText::NoAction},
        {KeyEventParameter('V', kCtrl | kAlt), ClipboardText::NoAction},
        {KeyEventParameter(kInsert, 0), ClipboardText::NoAction},
        {KeyEventParameter(kInsert, kCtrl | kShift), ClipboardText::NoAction},
        {KeyEventParameter('X', kCtrl), ClipboardText::NoAction},
    };
    // Modifiers have to match exactly and not just be included: Ctrl+C copies, while Ctrl+Shift+C
    // does nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key.GetCode()) + " with " + std::to_string(c.key.GetModifiers()));
        EXPECT_EQ(c.action, ClipboardText::FindAction(c.key));
    }
}

TEST(ClipboardTextTest, TheCopyIsTheShownNumberWithoutPaddingOrTheWholeNumbersPoint)
{
    const struct {
        const char* display;
        const char* copied;  // null: nothing to copy
    } cases[] = {
        {"     12.", "12"},
        {"    -12.", "-12"},
        {"   12.50", "12.50"},
        {"    -0.5", "-0.5"},
        {"      0.", "0"},
        {"      FF", "FF"},
        {"FFFFFFFE", "FFFFFFFE"},
        {"    1010", "1010"},
        // What backspacing "-5" leaves is read as 0 by the engine.
        {"      -.", "0"},
        {"--------", nullptr},
        {"        ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.display + "\"");
        // A display with nothing to copy must leave the caller's string as it was, which the
        // marker text makes visible. A display of blanks or dashes returns false and keeps
        // "untouched".
        std::string text = "untouched";
        // Only a point at the very end is dropped: "12." becomes "12", but "12.50" keeps its point
        // and its last zero.
        EXPECT_EQ(c.copied != nullptr, ClipboardText::MakeCopyText(c.display, text));
        EXPECT_EQ(c.copied ? c.copied : "untouched", text);
    }
}

TEST(ClipboardTextTest, APastedNumberIsTypedDigitByDigitWithTheSignLast)
{
    PastedNumber number;
    ASSERT_TRUE(ClipboardText::ParsePastedText("-1.5", CalcCore::Decimal, number));
    // The negate input follows the digits even though the minus sign comes first in the text, so
    // "-1.5" is typed as 1, point, 5, negate.
    const std::vector<CalcCore::InputCode> typed = {static_cast<CalcCore::InputCode>(1), CalcCore::InputPoint,
                                                    static_cast<CalcCore::InputCode>(5), CalcCore::InputNegate};
    EXPECT_EQ(typed, number.inputs);
    // The same number object is parsed into again, so a successful parse has to replace the
    // earlier inputs; adding to them would give six instead of two. The 0x prefix types nothing,
    // and the case of a digit does not matter.
    ASSERT_TRUE(ClipboardText::ParsePastedText("0xfA", CalcCore::Hexadecimal, number));
    EXPECT_EQ(std::vector<CalcCore::InputCode>({CalcCore::InputDigitF, static_cast<CalcCore::InputCode>(10)}),
              number.inputs);
}

// Per radix: a pasted text and the digits it types ("-" in front: negated
// afterwards), or null when the whole paste is refused.
TEST(ClipboardTextTest, PastedTextsAreReadForTheRadixOrRefusedWhole)
{
    // Commas must split a number into proper groups of three: "1,234,567.25" is read, but "1,5"
    // and "1234,567" are refused, so a decimal comma is never taken for a separator. Spaces and
    // underscores are looser, as "1 1" in binary and "DEAD_BEEF" show. A prefix counts only in its
    // own radix and needs a digit right behind it, hence "0x" and "0x_1" fail.
    const struct {
        int radix;
        const char* text;
        const char* typed;
    } cases[] = {
        {CalcCore::Decimal, "12.5", "12.5"},
        {CalcCore::Decimal, "  42 \r\n", "42"},
        {CalcCore::Decimal, "+7", "7"},
        {CalcCore::Decimal, "-7", "-7"},
        {CalcCore::Decimal, "- 7", "-7"},
        {CalcCore::Decimal, ".5", ".5"},
        {CalcCore::Decimal, "5.", "5."},
        {CalcCore::Decimal, "1,234,567.25", "1234567.25"},
        {CalcCore::Decimal, "1'000", "1000"},
        {CalcCore::Decimal, "1_000_000", "1000000"},
        {CalcCore::Decimal, "1 000", "1000"},
        {CalcCore::Decimal, "1,5", nullptr},
        {CalcCore::Decimal, "1234,567", nullptr},
        {CalcCore::Decimal, "1,,000", nullptr},
        {CalcCore::Decimal, ",100", nullptr},
        {CalcCore::Decimal, "100,", nullptr},
        {CalcCore::Decimal, "1.000,5", nullptr},
        {CalcCore::Decimal, "1,00.5", nullptr},
        {CalcCore::Decimal, "1.2.3", nullptr},
        {CalcCore::Decimal, "1e5", nullptr},
        {CalcCore::Decimal, "NaN", nullptr},
        {CalcCore::Decimal, "0x", nullptr},
        {CalcCore::Decimal, "0x10", nullptr},
        {CalcCore::Decimal, "A", nullptr},
        {CalcCore::Decimal, "1-2", nullptr},
        {CalcCore::Decimal, "--1", nullptr},
        {CalcCore::Decimal, "+-1", nullptr},
        {CalcCore::Decimal, "12\n34", nullptr},
        {CalcCore::Decimal, "-", nullptr},
        {CalcCore::Decimal, ".", nullptr},
        {CalcCore::Decimal, "   ", nullptr},
        {CalcCore::Decimal, "", nullptr},
        {CalcCore::Hexadecimal, "ff", "FF"},
        {CalcCore::Hexadecimal, "0xDEAD_BEEF", "DEADBEEF"},
        {CalcCore::Hexadecimal, "0X1F", "1F"},
        {CalcCore::Hexadecimal, "-0x1", "-1"},
        {CalcCore::Hexadecimal, "1e5", "1E5"},
        // In hexadecimal "b" is a digit, not the binary prefix.
        {CalcCore::Hexadecimal, "0b1", "0B1"},
        {CalcCore::Hexadecimal, "0x", nullptr},
        {CalcCore::Hexadecimal, "0x_1", nullptr},
        {CalcCore::Hexadecimal, "1.5", nullptr},
        {CalcCore::Hexadecimal, "G", nullptr},
        {CalcCore::Hexadecimal, "NaN", nullptr},
        {CalcCore::Octal, "0o17", "17"},
        {CalcCore::Octal, "755", "755"},
        {CalcCore::Octal, "8", nullptr},
        {CalcCore::Octal, "0x17", nullptr},
        {CalcCore::Binary, "0b1010_0101", "10100101"},
        {CalcCore::Binary, "1 1", "11"},
        {CalcCore::Binary, "102", nullptr},
        {CalcCore::Binary, "0o1", nullptr},
        {CalcCore::Binary, "0b", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radix) + " \"" + c.text + "\"");
        PastedNumber number;
        bool read = ClipboardText::ParsePastedText(c.text, c.radix, number);
        // Stops the test at the first wrong verdict, because the fields compared below mean
        // something only after a successful parse.
        ASSERT_EQ(c.typed != nullptr, read);
        if (read) {
            EXPECT_EQ(c.typed, (number.negative ? "-" : "") + number.digits);
            // Each character of digits, the point included, is one input, and a negative number
            // adds one for the negation. "12.5" gives four inputs; "-0x1" has the digits "1" and
            // gives two.
            EXPECT_EQ(number.digits.size() + (number.negative ? 1 : 0), number.inputs.size());
        }
    }
}

// Whether an engine of the width shows the pasted value: it refuses what it
// would cut short, and negating can overflow.
TEST(ClipboardTextTest, ANumberTheEngineCannotTakeWholeIsRefused)
{
    // In decimal at 32 cells, 14 digits pass and 15 fail, wherever the point stands, and the
    // negated 14-digit number fails too. At 8 cells the limit is 7 digits. In the other radices
    // the limit at 32 cells is a 32-bit value: FFFFFFFF, octal 37777777777 and 32 binary ones all
    // equal 4294967295 and pass, while hexadecimal 100000000 is one more and fails.
    const struct {
        int radix;
        unsigned digits;
        const char* text;
        bool whole;
    } cases[] = {
        {CalcCore::Decimal, 32, "12345678901234", true},
        {CalcCore::Decimal, 32, "123456789012345", false},
        {CalcCore::Decimal, 32, "-12345678901234", false},
        {CalcCore::Decimal, 32, "1234567890123.4", true},
        {CalcCore::Decimal, 32, "1.23456789012345", false},
        // Fraction zeros beyond the width change nothing.
        {CalcCore::Decimal, 32, "1.50000000000000000", true},
        {CalcCore::Decimal, 32, "007", true},
        {CalcCore::Decimal, 32, "-0", true},
        {CalcCore::Decimal, 8, "1234567", true},
        {CalcCore::Decimal, 8, "12345678", false},
        {CalcCore::Hexadecimal, 32, "FFFFFFFF", true},
        {CalcCore::Hexadecimal, 32, "100000000", false},
        {CalcCore::Hexadecimal, 32, "-1", true},
        {CalcCore::Hexadecimal, 4, "FFFF", true},
        {CalcCore::Hexadecimal, 4, "10000", false},
        {CalcCore::Octal, 32, "37777777777", true},
        {CalcCore::Binary, 32, "11111111111111111111111111111111", true},
        {CalcCore::Binary, 32, "111111111111111111111111111111111", false},
        // Negating 1 fills all 32 binary cells, more than 8 can show.
        {CalcCore::Binary, 8, "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radix) + " in " + std::to_string(c.digits) + " cells \"" + c.text + "\"");
        PastedNumber number;
        // Parsing must succeed even for numbers that are too long, so that a refusal can come only
        // from the width check below.
        ASSERT_TRUE(ClipboardText::ParsePastedText(c.text, c.radix, number));
        EXPECT_EQ(c.whole, ClipboardText::EngineTakesWhole(number, c.radix, c.digits));
    }
}

}  // namespace
