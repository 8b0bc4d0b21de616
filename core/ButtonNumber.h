#pragma once
// The one numbering of the calculator's buttons, also called function IDs: a
// cover binds its button classes to these numbers, a keymap binds keys to them
// and the button handler acts on them. What each number is called in a cover
// file or a keymap file is left to the readers of those files. The engine's own
// input codes differ in the radix codes, so a number is not an engine input.

namespace ButtonNumber {

enum Value {
    None = -1,
    Digit0 = 0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DigitA,
    DigitB,
    DigitC,
    DigitD,
    DigitE,
    DigitF,
    Point,
    Clear,
    BackSpace,
    Equal,
    Plus,
    Minus,
    Times,
    Div,
    Negate,
    Hex,
    Dec,
    Oct,
    Bin,
    Minimize,
    Close,
    Last = Close,
    // Numbers run from 0 to Count - 1 without gaps.
    Count = Last + 1,
};

}  // namespace ButtonNumber
