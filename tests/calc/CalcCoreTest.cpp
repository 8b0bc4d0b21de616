/*
 * Drives the calculator engine with key presses and judges it by what it reports to its display.
 * Most checks are rows of a table, each run with a new engine: Init connects the display and sets
 * the width, the keys are sent, then the last error and text are compared. Separate tests hold
 * what a row cannot express, such as repeated Init, the history of operators, use before Init,
 * pseudo-random keys and heap allocations.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "calc/CalcCore.h"
#include "calc/CalcDisplay.h"
#include "AllocationCounter.h"

namespace {

// Records what the engine shows, and checks on every call that the text has
// exactly the display's width and only the display's characters.
class RecordingDisplay : public CalcDisplay {
public:
    explicit RecordingDisplay(unsigned cells) : cells(cells) {}

    void SetDisplayText(const char* t) override
    {
        EXPECT_EQ(cells, std::strlen(t)) << '\'' << t << '\'';
        // strspn stops at the first character outside the set, so the lengths agree only if no
        // foreign character occurs. Both checks are non-fatal, so the text is recorded even when
        // one fails.
        EXPECT_EQ(std::strlen(t), std::strspn(t, " 0123456789ABCDEF.-")) << '\'' << t << '\'';
        text = t;
        ++texts;
    }
    // Keeps the whole sequence, not just the last value, so a test can compare the order of
    // reports.
    void SetOperatorState(int op) override { operators.push_back(op); }
    void SetRadixState(int r) override { radix = r; }
    void SetErrorState(int code) override { error = code; }

    // Strips the left padding. The text needs at least one character that is not a blank:
    // otherwise the search gives npos and substr throws std::out_of_range.
    std::string Shown() const { return text.substr(text.find_first_not_of(' ')); }

    unsigned cells;
    std::string text;
    int texts = 0;
    std::vector<int> operators;
    // The tests expect 0 from Init for both radix and error, so starting at -1 exposes a report
    // that never came.
    int radix = -1;
    int error = -1;
};

// Keys are written as they read on a calculator: digits 0-9 and A-F, ".", "+",
// "-", "*", "/", "=", and the words clr, bs, neg, hex, dec, oct, bin.
void Press(CalcCore& calc, const std::string& keys)
{
    std::istringstream words(keys);
    std::string word;
    while (words >> word) {
        struct Named {
            const char* word;
            CalcCore::InputCode code;
        } named[] = {
            {".", CalcCore::InputPoint},      {"clr", CalcCore::InputClear},
            {"bs", CalcCore::InputBackSpace}, {"=", CalcCore::InputEqual},
            {"+", CalcCore::InputPlus},       {"-", CalcCore::InputMinus},
            {"*", CalcCore::InputTimes},      {"/", CalcCore::InputDivide},
            {"neg", CalcCore::InputNegate},   {"bin", CalcCore::InputBinary},
            {"oct", CalcCore::InputOctal},    {"dec", CalcCore::InputDecimal},
            {"hex", CalcCore::InputHexadecimal},
        };
        bool found = false;
        for (const Named& n : named) {
            if (word == n.word) {
                calc.Input(n.code);
                found = true;
            }
        }
        if (found)
            continue;
        // A word that is no key name is sent digit by digit: 'F' gives 70 - 65 + 10 = 15.
        // Operators need spaces around them, since the '+' in "5+3" gives 43 - 48 = -5 and fails.
        // That failure leaves only this function; digits already sent stay entered and the calling
        // test goes on.
        for (char c : word) {
            int digit = c >= 'A' ? c - 'A' + 10 : c - '0';
            ASSERT_TRUE(digit >= 0 && digit < 16) << word;
            calc.Input(static_cast<CalcCore::InputCode>(digit));
        }
    }
}

struct Case {
    const char* what;
    unsigned cells;
    const char* keys;
    // Expected text without its left padding. Null leaves the text uncompared, as in the error
    // rows, though the display still checks its width and characters.
    const char* shown;
    int error;
};

class CalcCoreCases : public testing::TestWithParam<Case> {};

TEST_P(CalcCoreCases, ShowsTheExpectedText)
{
    const Case& c = GetParam();
    RecordingDisplay display(c.cells);
    CalcCore calc;
    calc.Init(&display, c.cells);
    Press(calc, c.keys);
    EXPECT_EQ(c.error, display.error);
    if (c.shown) {
        EXPECT_EQ(c.shown, display.Shown());
    }
}

// The decimal rows rest on a limit of 15 characters, sign and point included, or fewer on a
// narrower display. "12345678901234." already fills it, so a sign would need a 16th place and
// negating overflows, while "1.2345678901234" can give up its last decimal. On 4 cells "-99." fits
// and -100 does not. Rounding comes before the width check: 99.7 on 3 cells becomes "100.", which
// is too wide. The other radixes wrap at 32 bits: hex 10000 * 10000 is 2 to the 32nd and shows 0.
const Case kCases[] = {
    // Entry
    {"a fresh display shows zero with its point", 32, "", "0.", 0},
    {"repeated zeros stay one zero", 32, "0 0 0", "0.", 0},
    {"a leading zero is replaced", 32, "0 5", "5.", 0},
    {"decimal takes 14 integer digits", 32, "12345678901234", "12345678901234.", 0},
    {"a 15th integer digit is ignored", 32, "123456789012345", "12345678901234.", 0},
    {"the point is refused after 14 digits", 32, "12345678901234 . 5", "12345678901234.", 0},
    {"the point is taken after 13 digits with one more digit", 32, "1234567890123 . 4 5",
     "1234567890123.4", 0},
    {"a point on an empty entry starts with zero", 32, ". 5", "0.5", 0},
    {"a second point is ignored", 32, "1 . 5 . 2", "1.52", 0},
    {"A is not a decimal digit", 32, "1 A 2", "12.", 0},
    {"hexadecimal takes 8 digits", 32, "hex FFFFFFFF1", "FFFFFFFF", 0},
    {"octal takes 11 digits and refuses 8", 32, "oct 123456701238", "12345670123", 0},
    {"binary takes 32 digits and refuses 2", 32, "bin 101 2 11111111111111111111111111111111",
     "10111111111111111111111111111111", 0},
    {"a narrow display limits hexadecimal", 4, "hex ABCDE", "ABCD", 0},
    {"a narrow display limits decimal", 4, "12345", "123.", 0},
    {"the point does not fit in the free cell of a narrow display", 4, "123 . 4", "123.", 0},

    // Arithmetic and results
    {"two thirds are rounded to the display", 32, "2 / 3 =", "0.6666666666667", 0},
    {"later operations continue from the rounded result", 32, "1 / 3 = * 3 =", "0.9999999999999", 0},
    {"an operator with no right operand uses the shown value", 32, "5 + =", "10.", 0},
    {"times with no right operand squares", 32, "6 * =", "36.", 0},
    {"equals twice shows the same result", 32, "5 + 3 = =", "8.", 0},
    {"a second operator replaces the first", 32, "5 + * 3 =", "15.", 0},
    {"operators chain left to right", 32, "2 + 3 * 4 =", "20.", 0},
    {"a digit after equals starts afresh", 32, "5 + 3 = 2 + 1 =", "3.", 0},
    {"an operator after equals continues from the result", 32, "5 + 3 = * 2 =", "16.", 0},
    {"decimals are kept", 32, "1 . 5 + 2 . 2 5 =", "3.75", 0},
    {"negative results", 32, "3 - 5 =", "-2.", 0},
    {"hexadecimal subtraction wraps", 32, "hex 3 - 5 =", "FFFFFFFE", 0},
    {"hexadecimal multiplication wraps", 32, "hex 10000 * 10000 =", "0", 0},
    {"integer division truncates", 32, "hex 7 / 2 =", "3", 0},
    {"a narrow display rounds to its cells", 6, "2 / 3 =", "0.6667", 0},
    {"a result rounded up loses its zeros", 4, "2 / 2 . 0 1 =", "1.", 0},

    // Errors
    {"division by zero", 32, "1 0 / 0 =", nullptr, 1},
    {"integer division by zero", 32, "hex 5 / 0 =", nullptr, 1},
    {"after an error only clear is taken", 32, "1 0 / 0 = 5 + 3 =", nullptr, 1},
    {"clear ends the error", 32, "1 0 / 0 = clr", "0.", 0},
    {"decimal overflow", 32, "99999999999999 + 1 =", nullptr, 2},
    {"a narrow binary display overflows", 4, "bin 1111 + 1 =", nullptr, 2},
    {"negative bound of the display", 4, "0 - 99 =", "-99.", 0},
    {"below the negative bound overflows", 4, "0 - 99 - 1 =", nullptr, 2},
    {"a result that rounds wider than the display overflows", 3, "9 9 + . 7 =", nullptr, 2},

    // Negate and backspace
    {"negate changes the entry's sign", 32, "5 neg", "-5.", 0},
    {"negating zero gives zero, not minus zero", 32, "neg", "0.", 0},
    {"a negated entry can be extended", 32, "5 neg 2", "-52.", 0},
    {"negating 14 integer digits overflows", 32, "12345678901234 neg", nullptr, 2},
    {"negating a full decimal entry drops a decimal", 32, "1 . 2345678901234 neg", "-1.234567890123", 0},
    {"negate in hexadecimal is two's complement", 32, "hex 1 neg", "FFFFFFFF", 0},
    {"negate overflows a narrow binary display", 4, "bin 1 neg", nullptr, 2},
    {"negate after equals negates the result", 32, "2 + 3 = neg", "-5.", 0},
    {"backspace removes the last digit", 32, "1 2 3 bs", "12.", 0},
    {"backspace removes the point", 32, "1 . bs 5", "15.", 0},
    {"backspace of the only digit shows zero", 32, "7 bs", "0.", 0},
    {"backspace of minus five leaves the sign", 32, "5 neg bs", "-.", 0},
    {"the lone sign reads as zero", 32, "5 neg bs + 3 =", "3.", 0},
    {"backspace edits a shown result", 32, "1 2 + 3 4 = bs", "4.", 0},
    {"an edited result continues as an entry", 32, "2 / 3 = bs bs 1", "0.666666666661", 0},

    // Radix changes
    {"decimal 3.7 becomes 3", 32, "3 . 7 hex", "3", 0},
    {"decimal minus one becomes FFFFFFFF", 32, "1 neg hex", "FFFFFFFF", 0},
    {"a wrapped difference reads as signed in decimal", 32, "hex 3 - 5 = dec", "-2.", 0},
    {"bits are kept between integer radixes", 32, "hex FF bin", "11111111", 0},
    {"a radix change completes the pending operation", 32, "2 + 3 hex", "5", 0},
    {"a pending operator without an entry is dropped", 32, "2 + hex 3 =", "3", 0},
    {"selecting the current radix shows the result again", 32, "2 + 3 dec", "5.", 0},
    {"a value too large for a narrow binary display overflows", 4, "1 7 bin", nullptr, 2},
    {"the failing radix stays in force", 4, "1 7 bin clr 1 2", "1", 0},
    {"a point flag from an integer result does not reach decimal mode", 32, "hex 5 bs dec 5 . 5",
     "5.5", 0},
    {"clear keeps the radix", 32, "hex A clr", "0", 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, CalcCoreCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name and rejects duplicates, so two descriptions must differ in
                             // more than punctuation. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(CalcCoreInitTest, ClampsTheWidthAndResets)
{
    struct Width {
        unsigned asked;
        unsigned used;
    } widths[] = {{0, 2}, {1, 2}, {2, 2}, {12, 12}, {32, 32}, {40, 32}};
    for (const Width& w : widths) {
        SCOPED_TRACE(w.asked);
        RecordingDisplay display(w.used);
        CalcCore calc;
        EXPECT_TRUE(calc.Init(&display, w.asked));
        // The width in use is at least 2, so the unsigned subtraction cannot wrap. With 2 cells
        // there is no padding, with 12 there are ten blanks before "0.".
        EXPECT_EQ(std::string(w.used - 2, ' ') + "0.", display.text);
        EXPECT_EQ(0, display.radix);
        EXPECT_EQ(0, display.error);
    }
}

TEST(CalcCoreInitTest, InitAgainDiscardsTheCalculationAndTheRadix)
{
    RecordingDisplay display(32);
    CalcCore calc;
    calc.Init(&display, 32);
    Press(calc, "hex 1 0 / 0 =");
    ASSERT_EQ(1, display.error);
    RecordingDisplay narrow(8);
    calc.Init(&narrow, 8);
    EXPECT_EQ(0, narrow.radix);
    EXPECT_EQ(0, narrow.error);
    // The point in "7." shows that decimal is back in force, and the digit being taken at all
    // shows that the error no longer blocks input.
    Press(calc, "7");
    EXPECT_EQ("7.", narrow.Shown());
}

TEST(CalcCoreTest, ReportsThePendingOperator)
{
    RecordingDisplay display(32);
    CalcCore calc;
    calc.Init(&display, 32);
    // Drops anything reported during Init, so that only the keys below count.
    display.operators.clear();
    Press(calc, "5 + 3 * = clr");
    // Digits report nothing. The second operator replaces plus with times, equals ends the pending
    // operation, and clear reports none again although none is pending.
    EXPECT_EQ((std::vector<int>{CalcCore::OpPlus, CalcCore::OpTimes, CalcCore::OpNone, CalcCore::OpNone}),
              display.operators);
}

TEST(CalcCoreTest, IgnoresCodesOutsideTheCatalogue)
{
    RecordingDisplay display(32);
    CalcCore calc;
    calc.Init(&display, 32);
    Press(calc, "4");
    // Comparing the text alone would miss a needless redraw of the same "4.", so the number of
    // calls is compared too.
    int texts = display.texts;
    calc.Input(static_cast<CalcCore::InputCode>(-1));
    calc.Input(static_cast<CalcCore::InputCode>(29));
    EXPECT_EQ(texts, display.texts);
    EXPECT_EQ("4.", display.Shown());
}

TEST(CalcCoreTest, WorksWithoutADisplay)
{
    CalcCore calc;
    // There has been no Init yet, so errors, arithmetic, a radix change and editing all run with
    // no display connected. The later Init must show "0.", with nothing left of the hexadecimal
    // state.
    Press(calc, "1 0 / 0 = clr 5 + 3 = hex neg bs");
    RecordingDisplay display(32);
    calc.Init(&display, 32);
    EXPECT_EQ("0.", display.Shown());
}

// Every shown text is exactly the display's width, whatever the keys: the
// recording display checks each one.
TEST(CalcCoreTest, EveryTextHasTheDisplayWidth)
{
    const char* keys[] = {"9", "0", "F", ".", "+", "-", "*", "/", "=", "neg", "bs", "hex", "dec", "oct",
                          "bin", "clr"};
    // A fixed seed repeats the same keys in every run. It is not reset between widths, so each
    // width continues the sequence instead of replaying it.
    unsigned seed = 12345;
    for (unsigned cells : {2u, 3u, 7u, 15u, 16u, 32u}) {
        SCOPED_TRACE(cells);
        RecordingDisplay display(cells);
        CalcCore calc;
        calc.Init(&display, cells);
        // Stops at the first failure, which would otherwise be followed by thousands more. The
        // failure belongs to the whole test, so the remaining widths press no keys either.
        for (int i = 0; i < 4000 && !testing::Test::HasFailure(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of this generator repeat quickly, the lowest four after 16 steps, so
            // bits from 16 upwards choose the key. The divisor must equal the number of entries in
            // the key list.
            Press(calc, keys[(seed >> 16) % 16]);
        }
    }
}

}  // namespace

namespace {

// Shows nothing and keeps nothing, so that only the engine can allocate.
class SilentDisplay : public CalcDisplay {
public:
    void SetDisplayText(const char*) override {}
    void SetOperatorState(int) override {}
    void SetRadixState(int) override {}
    void SetErrorState(int) override {}
};

TEST(CalcCoreTest, InputAllocatesOnlyTheExceptionOfAnError)
{
    SilentDisplay display;
    CalcCore calc;
    calc.Init(&display, 32);
    // Codes are sent directly because Press builds strings and a stream, which may allocate
    // themselves. No key in the round may lead to an error, whose exception would raise the count.
    const CalcCore::InputCode keys[] = {
        CalcCore::InputHexadecimal, CalcCore::InputDigitF, CalcCore::InputNegate, CalcCore::InputPlus,
        static_cast<CalcCore::InputCode>(7), CalcCore::InputEqual, CalcCore::InputBackSpace,
        CalcCore::InputDecimal, static_cast<CalcCore::InputCode>(2), CalcCore::InputPoint,
        static_cast<CalcCore::InputCode>(5), CalcCore::InputTimes, CalcCore::InputNegate,
        CalcCore::InputEqual, CalcCore::InputOctal, CalcCore::InputBinary, CalcCore::InputClear,
    };
    size_t before = AllocationCount();
    for (int round = 0; round < 10; ++round)
        for (CalcCore::InputCode key : keys)
            calc.Input(key);
    EXPECT_EQ(before, AllocationCount());

    // The rounds end in binary and clear keeps the radix, so the digits 1 and 0 are both accepted
    // and this becomes an integer division by zero.
    calc.Input(static_cast<CalcCore::InputCode>(1));
    calc.Input(CalcCore::InputDivide);
    calc.Input(CalcCore::InputDigit0);
    // Counted afresh right before the failing key, so that nothing but the equals input falls
    // between the two readings.
    before = AllocationCount();
    calc.Input(CalcCore::InputEqual);
    EXPECT_EQ(before + 1, AllocationCount());
}

}  // namespace
