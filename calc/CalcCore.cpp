/*
 * Runs a calculator with one pending operator, using real arithmetic in decimal and unsigned
 * 32-bit arithmetic in the other radixes. Input dispatches a key code to its handler. Digit,
 * point, backspace and negate keys edit the text in entry, which Refresh draws and parses into
 * currentValue; operators, equals and radix changes fold currentValue into accumulator through
 * Compute and show it through ShowResult. The radix decides which member of a Value is in use, so
 * both values have to be converted or reset when it changes. Failures are thrown up to Input,
 * which sets errorState and then accepts nothing but clear.
 */
#include "calc/CalcCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/CalcDisplay.h"
#include "calc/RadixTable.h"
#include "core/ComponentExceptions.h"

namespace {

// Two is needed so that digits - 2 in CheckRange cannot wrap below zero, and so that EnterPoint
// has room for "0.".
const uint32_t kMinDigits = 2;
const uint32_t kMaxDigits = 32;
// Display texts are at most 32 cells; rounding may briefly add one more.
const size_t kTextSize = 48;

// Indexed by exponent. CheckRange caps its index at 14, the last element here, so table and cap
// must change together.
const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};

// Throws a pointer, so only a handler for CalcCoreException*, like the one in Input, catches it.
void Throw(int code)
{
    throw new CalcCoreException(code);
}

// Pads text on the left with spaces to exactly cells characters. A text that
// cannot fit does not fit the display: that is an overflow.
void RightAlign(char* text, uint32_t cells)
{
    size_t length = std::strlen(text);
    if (length > cells)
        Throw(CalcCoreException::Overflow);
    size_t pad = cells - length;
    // The ranges can overlap, hence memmove; the extra byte carries the terminator along.
    std::memmove(text + pad, text, length + 1);
    std::memset(text, ' ', pad);
}

}  // namespace

CalcCore::CalcCore()
    : display(nullptr),
      digits(kMaxDigits),
      entryLength(0),
      pointEntered(false),
      errorState(false),
      radix(Decimal),
      pendingOperator(OpNone)
{
    entry[0] = '\0';
    accumulator.real = 0.0;
    currentValue.real = 0.0;
}

CalcCore::~CalcCore() {}

// Out-of-range digit counts are clamped: 0 becomes 2 and 100 becomes 32. The radix is set before
// Clear because Zero and Refresh depend on it. A null display is accepted, and calls to it are
// then skipped.
bool CalcCore::Init(CalcDisplay* newDisplay, unsigned newDigits)
{
    display = newDisplay;
    digits = std::min(std::max<uint32_t>(newDigits, kMinDigits), kMaxDigits);
    radix = Decimal;
    if (display)
        display->SetRadixState(Decimal);
    Clear();
    return true;
}

void CalcCore::Input(InputCode code)
{
    // A throw can leave the accumulator out of range and the entry uncleared, so only clear, which
    // resets both, gets through.
    if (errorState && code != InputClear)
        return;
    if (code < InputDigit0 || code > InputHexadecimal)
        return;
    try {
        switch (code) {
        case InputPoint: EnterPoint(); break;
        case InputClear: Clear(); break;
        case InputBackSpace: BackSpace(); break;
        case InputEqual: Equal(); break;
        case InputPlus: SetOperator(OpPlus); break;
        case InputMinus: SetOperator(OpMinus); break;
        case InputTimes: SetOperator(OpTimes); break;
        case InputDivide: SetOperator(OpDivide); break;
        case InputNegate: Negate(); break;
        case InputBinary: ChangeRadix(Binary); break;
        case InputOctal: ChangeRadix(Octal); break;
        case InputDecimal: ChangeRadix(Decimal); break;
        case InputHexadecimal: ChangeRadix(Hexadecimal); break;
        // The numeric value of the code serves as the digit itself; EnterDigit refuses one at or
        // above the base.
        default: EnterDigit(code); break;
        }
    } catch (CalcCoreException* e) {
        ExceptionHolder<CalcCoreException> error(e);
        int code = error->GetErrorCode();
        errorState = code != 0;
        if (display)
            display->SetErrorState(code);
    }
}

// Counts characters, including a typed point. In decimal, 32 digits allow 14 characters without a
// point and 15 with one; 8 digits allow 7 and 8.
unsigned CalcCore::MaxEntryLength() const
{
    if (!IsDecimal())
        return std::min<uint32_t>(RadixTable::Of(radix).integerDigits, digits);
    // Without a point one cell stays free for the point the display adds.
    return pointEntered ? std::min<uint32_t>(15, digits) : std::min<uint32_t>(digits - 1, 14);
}

CalcCore::Value CalcCore::Zero() const
{
    Value v;
    if (IsDecimal())
        v.real = 0.0;
    else
        v.integer = 0;
    return v;
}

void CalcCore::Refresh()
{
    if (!display)
        return;
    char text[kTextSize];
    // Leading blanks that make the text exactly digits cells wide. With 32 digits, the decimal
    // entry "12" gets 32 - 2 - 0 - 1 = 29, then "12" and the added point. The casts keep the
    // subtraction signed.
    int spaces = static_cast<int>(digits) - static_cast<int>(entryLength) - (entryLength == 0 ? 1 : 0) -
                 (IsDecimal() && !pointEntered ? 1 : 0);
    size_t length = 0;
    for (int i = 0; i < spaces; ++i)
        text[length++] = ' ';
    std::memcpy(text + length, entry, entryLength);
    length += entryLength;
    if (entryLength == 0)
        text[length++] = '0';
    if (IsDecimal() && !pointEntered)
        text[length++] = '.';
    text[length] = '\0';
    display->SetDisplayText(text);
    // Keeps currentValue equal to the entry on display; an empty entry reads as zero.
    currentValue = ParseValue(entry);
}

CalcCore::Value CalcCore::ParseValue(const char* text) const
{
    Value v = Zero();
    if (IsDecimal()) {
        double d;
        // Leading blanks are skipped, so right-aligned display text parses too. Text without a
        // number leaves the zero from above.
        if (std::sscanf(text, "%lf", &d) == 1)
            v.real = d;
    } else {
        // unsigned long is 32 bits on Windows and 64 here; saturate like a
        // 32-bit strtoul so that both read an over-long octal entry alike.
        unsigned long long n = std::strtoull(text, nullptr, RadixTable::Of(radix).base);
        v.integer = n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
    }
    return v;
}

void CalcCore::FormatValue(Value value, char* out) const
{
    if (IsDecimal())
        FormatDecimal(value.real, out);
    else
        FormatInteger(value.integer, out);
}

void CalcCore::FormatInteger(uint32_t value, char* out) const
{
    static const char kDigitChars[] = "0123456789ABCDEF";
    const unsigned base = RadixTable::Of(radix).base;
    std::memset(out, ' ', digits);
    out[digits] = '\0';
    int cell = static_cast<int>(digits) - 1;
    // Fills from the last cell leftwards, lowest digit first. Testing after the first pass makes
    // zero print as "0".
    do {
        out[cell--] = kDigitChars[value % base];
        value /= base;
    } while (value != 0 && cell >= 0);
}

void CalcCore::FormatDecimal(double value, char* out) const
{
    char plain[30];
    // The buffer fits the widest value CheckRange lets through: a sign, 14 integer digits, the
    // point, 13 decimals and the terminator make 30 bytes.
    std::snprintf(plain, sizeof plain, "%.13f", value);
    size_t length = std::strlen(plain);
    while (length > 0 && plain[length - 1] == '0')
        plain[--length] = '\0';

    const char* point = std::strchr(plain, '.');
    int before = point ? static_cast<int>(point - plain) : static_cast<int>(length);
    int after = point ? static_cast<int>(length) - before - 1 : 0;
    int limit = static_cast<int>(std::min<uint32_t>(digits, 15));
    // A sign counts in before. With 32 digits, 100 / 3 has 2 + 13 + 1 = 16 characters against a
    // limit of 15, so after drops to 12 and the result is 33.333333333333.
    if (before + after + 1 > limit)
        after = limit - before - 1;

    char format[16];
    if (after > 0) {
        std::snprintf(format, sizeof format, "%%%u.%df", static_cast<unsigned>(digits), after);
        std::snprintf(out, kTextSize, format, value);
        // Rounding to fewer decimals can leave trailing zeros: 0.99999999999999
        // with few decimals becomes '1.' rather than '1.000'.
        char* start = out;
        while (*start == ' ')
            ++start;
        std::memmove(out, start, std::strlen(start) + 1);
        length = std::strlen(out);
        while (length > 0 && out[length - 1] == '0')
            out[--length] = '\0';
    } else {
        std::snprintf(format, sizeof format, "%%%u.0f.", static_cast<unsigned>(digits - 1));
        std::snprintf(out, kTextSize, format, value);
        char* start = out;
        while (*start == ' ')
            ++start;
        std::memmove(out, start, std::strlen(start) + 1);
    }
    // Rounding can still widen a value that passed CheckRange: with 3 digits, 99.5 becomes "100.",
    // four cells, and overflows here.
    RightAlign(out, digits);
}

void CalcCore::CheckRange(Value value) const
{
    if (IsDecimal()) {
        double v = value.real;
        if (std::isnan(v))
            return;
        // One cell goes to the point and, below zero, another to the sign. With 8 digits the value
        // must lie strictly between -1000000 and 10000000.
        double upper = kPowersOfTen[std::min<uint32_t>(digits - 1, 14)];
        double lower = -kPowersOfTen[std::min<uint32_t>(digits - 2, 14)];
        if (!(v < upper && v > lower))
            Throw(CalcCoreException::Overflow);
        return;
    }
    uint32_t v = value.integer;
    unsigned count = 0;
    // Counts significant digits by shifting out one digit at a time; zero counts none.
    for (unsigned shift = RadixTable::Of(radix).bitsPerDigit; v != 0; v >>= shift)
        ++count;
    if (count > digits)
        Throw(CalcCoreException::Overflow);
}

// Applies the pending operator to accumulator and currentValue, then empties the entry. Integer
// results wrap modulo 2^32, so 5 - 6 gives FFFFFFFF in hexadecimal.
void CalcCore::Compute()
{
    const bool real = IsDecimal();
    switch (pendingOperator) {
    case OpEqual: break;
    // The first operand simply becomes the accumulator.
    case OpNone: accumulator = currentValue; break;
    case OpPlus:
        if (real)
            accumulator.real += currentValue.real;
        else
            accumulator.integer += currentValue.integer;
        break;
    case OpMinus:
        if (real)
            accumulator.real -= currentValue.real;
        else
            accumulator.integer -= currentValue.integer;
        break;
    case OpTimes:
        if (real)
            accumulator.real *= currentValue.real;
        else
            accumulator.integer *= currentValue.integer;
        break;
    case OpDivide:
        // Checked for both kinds, as an integer division by zero would be undefined behaviour.
        if (real ? currentValue.real == 0.0 : currentValue.integer == 0)
            Throw(CalcCoreException::DivisionByZero);
        if (real)
            accumulator.real /= currentValue.real;
        else
            accumulator.integer /= currentValue.integer;
        break;
    }
    CheckRange(accumulator);
    ClearEntry();
}

void CalcCore::ShowResult()
{
    if (!display)
        return;
    char text[kTextSize];
    FormatValue(accumulator, text);
    display->SetDisplayText(text);
    // Calculation goes on with the value as shown, not the hidden digits: 1 / 3 shows
    // 0.3333333333333, and times 3 gives 0.9999999999999.
    accumulator = ParseValue(text);
    currentValue = accumulator;
}

void CalcCore::LoadEntry(Value value)
{
    char text[kTextSize];
    FormatValue(value, text);
    const char* start = text;
    while (*start == ' ')
        ++start;
    entryLength = static_cast<uint32_t>(std::strlen(start));
    std::memcpy(entry, start, entryLength + 1);
    // An entry holds only a typed point, since Refresh adds the closing one itself. So "12." loads
    // as "12" and a point can still be entered.
    if (entryLength > 0 && entry[entryLength - 1] == '.') {
        entry[--entryLength] = '\0';
        pointEntered = false;
    } else {
        // In the integer radixes the flag has no effect.
        pointEntered = true;
    }
}

void CalcCore::ClearEntry()
{
    entry[0] = '\0';
    entryLength = 0;
    pointEntered = false;
}

// Called when editing starts after equals: with OpNone the next Compute takes the new entry as
// first operand, whereas OpEqual would keep the old result.
void CalcCore::EndPendingEqual()
{
    if (pendingOperator == OpEqual)
        pendingOperator = OpNone;
}

void CalcCore::EnterDigit(int digit)
{
    if (static_cast<unsigned>(digit) >= RadixTable::Of(radix).base)
        return;
    // Refused keys return before EndPendingEqual, so they leave a finished result untouched.
    if (entryLength >= MaxEntryLength())
        return;
    EndPendingEqual();
    // A leading zero is replaced, not extended.
    if (entryLength == 1 && entry[0] == '0')
        ClearEntry();
    entry[entryLength++] = "0123456789ABCDEF"[digit];
    entry[entryLength] = '\0';
    Refresh();
}

void CalcCore::EnterPoint()
{
    if (!IsDecimal() || pointEntered || entryLength >= MaxEntryLength())
        return;
    EndPendingEqual();
    if (entryLength == 0)
        entry[entryLength++] = '0';
    entry[entryLength++] = '.';
    entry[entryLength] = '\0';
    pointEntered = true;
    Refresh();
}

void CalcCore::Clear()
{
    ClearEntry();
    accumulator = Zero();
    currentValue = Zero();
    pendingOperator = OpNone;
    if (display)
        display->SetOperatorState(OpNone);
    errorState = false;
    if (display)
        display->SetErrorState(0);
    Refresh();
}

void CalcCore::BackSpace()
{
    EndPendingEqual();
    // After a result or operator the entry is empty, so the shown value is loaded for editing.
    if (entryLength == 0)
        LoadEntry(currentValue);
    if (entryLength > 0) {
        if (entry[entryLength - 1] == '.')
            pointEntered = false;
        entry[--entryLength] = '\0';
    }
    // An emptied entry is a fresh one; a point flag left from a loaded
    // integer result would otherwise follow it into decimal mode.
    if (entryLength == 0)
        ClearEntry();
    Refresh();
}

// Computes even without a new entry, where currentValue still holds the shown value: 2 + = gives
// 4. A second equals meets OpEqual and changes nothing.
void CalcCore::Equal()
{
    Compute();
    pendingOperator = OpEqual;
    if (display)
        display->SetOperatorState(OpNone);
    ShowResult();
}

void CalcCore::SetOperator(Operator op)
{
    // Without a new entry only the operator is replaced, so 2 + × 3 = gives 6.
    if (entryLength > 0)
        Compute();
    pendingOperator = op;
    if (display)
        display->SetOperatorState(op);
    ShowResult();
}

void CalcCore::Negate()
{
    EndPendingEqual();
    if (entryLength == 0)
        LoadEntry(currentValue);
    Value value = ParseValue(entry);
    if (IsDecimal())
        value.real = -value.real;
    else
        value.integer = 0u - value.integer;
    LoadEntry(value);

    if (!IsDecimal()) {
        // The two's complement may need more digits than the display has: negating 1 in
        // hexadecimal takes eight.
        CheckRange(value);
    } else if (entryLength > MaxEntryLength()) {
        // Integer digits cannot be dropped. With 32 digits, fourteen nines plus a sign make 15
        // characters against a limit of 14, so this overflows.
        if (!pointEntered)
            Throw(CalcCoreException::Overflow);
        entry[--entryLength] = '\0';
        while (entryLength > 0 && entry[entryLength - 1] == '0')
            entry[--entryLength] = '\0';
        if (entryLength > 0 && entry[entryLength - 1] == '.') {
            entry[--entryLength] = '\0';
            pointEntered = false;
        }
    }
    // Negating a real zero yields -0.0, which formats with its sign.
    if (std::strcmp(entry, "-0") == 0) {
        std::strcpy(entry, "0");
        entryLength = 1;
    }
    Refresh();
}

void CalcCore::ChangeRadix(Radix newRadix)
{
    // The entry has to be evaluated under the old radix, in which it was typed. Without an entry
    // the pending operator is dropped.
    if (entryLength > 0)
        Compute();
    pendingOperator = OpNone;
    if (display)
        display->SetOperatorState(OpNone);

    if (IsDecimal() && newRadix != Decimal) {
        // Truncate toward zero and keep the low 32 bits: -1.0 becomes FFFFFFFF.
        int64_t whole = static_cast<int64_t>(accumulator.real);
        accumulator.integer = static_cast<uint32_t>(whole);
    } else if (!IsDecimal() && newRadix == Decimal) {
        // Reads the top bit as a sign, so FFFFFFFF comes back as -1.
        accumulator.real = static_cast<double>(static_cast<int32_t>(accumulator.integer));
    }
    radix = newRadix;
    if (display)
        display->SetRadixState(radix);

    // Needs the new radix: with 10 digits, 1024 fits in decimal but takes 11 in binary and
    // overflows.
    CheckRange(accumulator);
    ShowResult();
}
