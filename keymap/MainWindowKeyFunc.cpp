/*
 * Describes the main window's functions in one table indexed by button number, and translates
 * names to numbers by search and numbers to names or engine inputs by index. Index access relies
 * on the rows being in number order, which is checked while compiling. A second table gives the
 * editor's order.
 */
#include "keymap/MainWindowKeyFunc.h"

#include <cstring>

#include "calc/CalcCore.h"
#include "calc/RadixTable.h"
#include "core/ResourceID.h"

using namespace ButtonNumber;

namespace {

// The engine input that selects the radix of a radix button.
constexpr int RadixInput(int button)
{
    // Evaluated while compiling, as kFunctions is constexpr, so a null row from the lookup would
    // stop the build instead of failing at run time.
    return RadixTable::FindByButton(button)->input;
}

struct Function {
    int number;
    // Keymap files store this text, so a changed name no longer matches the files already saved.
    const char* keymapName;
    int engineInput;
};

// In button number order, so that the number indexes the table. Digits enter
// themselves; the radix functions take the engine's own radix codes.
constexpr Function kFunctions[] = {
    {Digit0, "0", 0},
    {Digit1, "1", 1},
    {Digit2, "2", 2},
    {Digit3, "3", 3},
    {Digit4, "4", 4},
    {Digit5, "5", 5},
    {Digit6, "6", 6},
    {Digit7, "7", 7},
    {Digit8, "8", 8},
    {Digit9, "9", 9},
    {DigitA, "A", 10},
    {DigitB, "B", 11},
    {DigitC, "C", 12},
    {DigitD, "D", 13},
    {DigitE, "E", 14},
    {DigitF, "F", 15},
    {Point, "Point", CalcCore::InputPoint},
    {Clear, "Clear", CalcCore::InputClear},
    {BackSpace, "BS", CalcCore::InputBackSpace},
    {Equal, "Equal", CalcCore::InputEqual},
    {Plus, "Plus", CalcCore::InputPlus},
    {Minus, "Minus", CalcCore::InputMinus},
    {Times, "Times", CalcCore::InputTimes},
    {Div, "Div", CalcCore::InputDivide},
    {Negate, "Negate", CalcCore::InputNegate},
    {Hex, "Hex", RadixInput(Hex)},
    {Dec, "Dec", RadixInput(Dec)},
    {Oct, "Oct", RadixInput(Oct)},
    {Bin, "Bin", RadixInput(Bin)},
    {Minimize, "Minimize", -1},
    {Close, "Close", -1},
};

constexpr bool InNumberOrder()
{
    int row = 0;
    for (const Function& function : kFunctions) {
        if (function.number != row++)
            return false;
    }
    // The count catches rows missing at the end, which the loop alone would accept.
    return row == Count;
}
static_assert(InNumberOrder(), "one row per button number, in number order");

constexpr KeyFunc::EditorRow Row(int function)
{
    // The string resources must follow the button numbers: DigitA is 10, so its text is
    // IDS_FUNCTION_BASE + 10.
    return {function, IDS_FUNCTION_BASE + function};
}

}  // namespace

namespace KeyFunc {

const EditorRow kEditorOrder[] = {
    Row(Clear), Row(BackSpace),
    Row(Digit0), Row(Digit1), Row(Digit2), Row(Digit3), Row(Digit4), Row(Digit5),
    Row(Digit6), Row(Digit7), Row(Digit8), Row(Digit9), Row(DigitA), Row(DigitB),
    Row(DigitC), Row(DigitD), Row(DigitE), Row(DigitF),
    Row(Plus), Row(Minus), Row(Times), Row(Div), Row(Equal), Row(Point), Row(Negate),
    Row(Hex), Row(Dec), Row(Oct), Row(Bin), Row(Minimize), Row(Close),
    {None, 0},
};

int EngineInput(int function)
{
    // Keeps None and other foreign IDs from indexing outside the table.
    if (function < 0 || function >= Count)
        return -1;
    return kFunctions[function].engineInput;
}

bool IsEnabledInRadix(int function, int radix)
{
    if (function < Digit0 || function > DigitF)
        return true;
    // Digit9 is 9 and not below 8, so it is disabled in octal, while Digit7 stays enabled.
    return static_cast<unsigned>(function - Digit0) < RadixTable::Of(radix).base;
}

}  // namespace KeyFunc

int MainWindowKeyFunc::NameToFunc(const char* name)
{
    if (!name)
        return None;
    // The comparison is exact, including case: "bs" does not find BackSpace.
    for (const Function& function : kFunctions) {
        if (std::strcmp(name, function.keymapName) == 0)
            return function.number;
    }
    return None;
}

void MainWindowKeyFunc::FuncToName(int func, std::string& name)
{
    if (func < 0 || func >= Count)
        name.clear();
    else
        name = kFunctions[func].keymapName;
}
