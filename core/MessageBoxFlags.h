#pragma once
// Turns the codes of MessageBoxProvider into the flag word of the system's message
// box, and the system's answer back into a MessageBoxProvider result. The numbers
// are the system's documented values, written here so that the mapping builds and
// is tested on every platform; the Windows side checks them against its headers.

namespace MessageBoxFlags {

enum : unsigned {
    ButtonsOK = 0x0,
    ButtonsOKCancel = 0x1,
    ButtonsYesNoCancel = 0x3,
    ButtonsYesNo = 0x4,
    IconError = 0x10,
    IconExclamation = 0x30,
    IconInformation = 0x40,
    DefaultSecond = 0x100,
    DefaultThird = 0x200,
};

// The system's identifiers of the pressed button.
enum { PressedOK = 1, PressedCancel = 2, PressedYes = 6, PressedNo = 7 };

// Unknown codes fall back to OK alone, no icon and the first button as default.
unsigned FromCodes(int buttons, int alert, int defaultButton);
// A MessageBoxProvider result; kResultOther for anything else, failure (0) included.
int ToResult(int pressed);

}  // namespace MessageBoxFlags
