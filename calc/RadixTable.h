#pragma once
// What each radix is, written once for the engine and for everything that
// types, pastes or clicks a number: the base its digits count in, the bits a
// digit stands for, the digits a 32-bit value needs, the letter of its prefix
// after "0", its radix button and the engine input that selects it. The engine
// itself reads only the arithmetic columns; buttons and prefixes are for its
// callers.
#include "calc/CalcCore.h"
#include "core/ButtonNumber.h"

namespace RadixTable {

struct Row {
    CalcCore::Radix radix;
    unsigned base;
    // Zero in decimal, whose digits are no groups of bits.
    unsigned bitsPerDigit;
    unsigned integerDigits;
    // Zero in decimal, which has no prefix.
    char prefix;
    int button;
    CalcCore::InputCode input;
};

// Indexed by CalcCore::Radix.
inline constexpr Row kRows[] = {
    {CalcCore::Decimal, 10, 0, 0, 0, ButtonNumber::Dec, CalcCore::InputDecimal},
    {CalcCore::Hexadecimal, 16, 4, 8, 'x', ButtonNumber::Hex, CalcCore::InputHexadecimal},
    {CalcCore::Octal, 8, 3, 11, 'o', ButtonNumber::Oct, CalcCore::InputOctal},
    {CalcCore::Binary, 2, 1, 32, 'b', ButtonNumber::Bin, CalcCore::InputBinary},
};
inline constexpr int kCount = sizeof(kRows) / sizeof(kRows[0]);

constexpr bool InRadixOrder()
{
    for (int i = 0; i < kCount; ++i) {
        if (kRows[i].radix != i)
            return false;
    }
    return true;
}
static_assert(InRadixOrder(), "one row per radix, in radix order");

// Null for a number that is no radix.
constexpr const Row* Find(int radix)
{
    return radix >= 0 && radix < kCount ? &kRows[radix] : nullptr;
}

// Decimal's row for a number that is no radix.
constexpr const Row& Of(int radix)
{
    const Row* row = Find(radix);
    return row ? *row : kRows[CalcCore::Decimal];
}

// The radix whose button this is, or null.
constexpr const Row* FindByButton(int button)
{
    for (const Row& row : kRows) {
        if (row.button == button)
            return &row;
    }
    return nullptr;
}

}  // namespace RadixTable
