#pragma once
// The texts of copy and paste on the main window: which keys copy and paste,
// the number a display text shows, and a pasted text read as the engine inputs
// that type it. Pasting is all or nothing: a text that is not a number of the
// radix, or one the engine could not take whole, is refused. The clipboard
// itself and the engine being typed into belong to the caller.
#include <string>
#include <vector>

#include "calc/CalcCore.h"

class KeyEventParameter;

namespace ClipboardText {

enum Action { NoAction, Copy, Paste };

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste.
Action FindAction(const KeyEventParameter& key);

// The number a display text (as the engine sends it) shows, without padding and
// without the point that ends a whole decimal number. False when the text
// shows no number (the error dashes, or nothing yet).
bool MakeCopyText(const std::string& displayText, std::string& text);

struct PastedNumber {
    // The digits and the point in the order they are typed; negate comes last.
    std::vector<CalcCore::InputCode> inputs;
    // The same digits and point as text ("12.5", "FF"), without the sign.
    std::string digits;
    bool negative = false;
};

// Reads a pasted text for the radix (a CalcCore::Radix value). Blanks around
// the number, a leading "+", the radix's prefix ("0x", "0o", "0b") and the
// separators "," "'" "_" and blank between digits are ignored; a leading "-"
// negates. In decimal a separator must be followed by three digits, so "1,5"
// is refused rather than read as 15. False for anything else.
bool ParsePastedText(const std::string& text, int radix, PastedNumber& number);

// Whether an engine of that width, starting afresh in the radix, shows the
// number's very value after typing its inputs: false when it would drop
// digits or overflow.
bool EngineTakesWhole(const PastedNumber& number, int radix, unsigned digits);

}  // namespace ClipboardText
