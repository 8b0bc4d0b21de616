/*
 * Translates between two numberings by searching small constant tables. FromCodes looks up the
 * button set and the icon separately, then the default button by code and set together, and joins
 * the flags with OR. ToResult searches its table the other way, from the system's number to the
 * code. A code without a row takes the fallback, so supporting a new one means adding a row.
 */
#include "core/MessageBoxFlags.h"

#include <cstddef>

#include "core/MessageBoxProvider.h"

namespace MessageBoxFlags {
namespace {

struct CodeFlag {
    int code;
    unsigned flag;
};

// The two numberings differ: kButtonsYesNo is 2 but its flag is 0x4, so a code must not be passed
// on as a flag.
const CodeFlag buttonFlags[] = {
    {MessageBoxProvider::kButtonsOK, ButtonsOK},
    {MessageBoxProvider::kButtonsOKCancel, ButtonsOKCancel},
    {MessageBoxProvider::kButtonsYesNo, ButtonsYesNo},
    {MessageBoxProvider::kButtonsYesNoCancel, ButtonsYesNoCancel},
};

const CodeFlag alertFlags[] = {
    {MessageBoxProvider::kAlertInformation, IconInformation},
    {MessageBoxProvider::kAlertInformation2, IconInformation},
    {MessageBoxProvider::kAlertWarning, IconExclamation},
    {MessageBoxProvider::kAlertError, IconError},
};

// The default button is named by its meaning, so its position depends on the set.
struct DefaultFlag {
    int defaultButton;
    int buttons;
    unsigned flag;
};

// A pair without a row, such as kDefaultCancel with kButtonsYesNo, adds no flag and leaves the
// first button as default.
const DefaultFlag defaultFlags[] = {
    {MessageBoxProvider::kDefaultCancel, MessageBoxProvider::kButtonsOKCancel, DefaultSecond},
    {MessageBoxProvider::kDefaultCancel, MessageBoxProvider::kButtonsYesNoCancel, DefaultThird},
    {MessageBoxProvider::kDefaultNo, MessageBoxProvider::kButtonsYesNo, DefaultSecond},
    {MessageBoxProvider::kDefaultNo, MessageBoxProvider::kButtonsYesNoCancel, DefaultSecond},
};

const CodeFlag results[] = {
    {MessageBoxProvider::kResultOK, PressedOK},
    {MessageBoxProvider::kResultCancel, PressedCancel},
    {MessageBoxProvider::kResultYes, PressedYes},
    {MessageBoxProvider::kResultNo, PressedNo},
};

template <std::size_t N>
unsigned FlagOf(const CodeFlag (&table)[N], int code)
{
    for (const CodeFlag& entry : table)
        if (entry.code == code)
            return entry.flag;
    // Zero serves as the fallback for both tables, since ButtonsOK is 0 and no icon bits means no
    // icon.
    return 0;
}

}  // namespace

unsigned FromCodes(int buttons, int alert, int defaultButton)
{
    // For example, kButtonsYesNoCancel, kAlertWarning and kDefaultNo give 0x3 | 0x30 | 0x100 =
    // 0x133.
    unsigned flags = FlagOf(buttonFlags, buttons) | FlagOf(alertFlags, alert);
    for (const DefaultFlag& entry : defaultFlags)
        if (entry.defaultButton == defaultButton && entry.buttons == buttons)
            flags |= entry.flag;
    return flags;
}

int ToResult(int pressed)
{
    for (const CodeFlag& entry : results)
        if (int(entry.flag) == pressed)
            return entry.code;
    return MessageBoxProvider::kResultOther;
}

}  // namespace MessageBoxFlags
