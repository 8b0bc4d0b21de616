#include "keymap/MainWindowKeyFunc.h"

#include <cstring>

#include "calc/CalcCore.h"

namespace {

struct Function {
    const char* keymapName;
    int engineInput;
};

// Indexed by function ID.
const Function kFunctions[KeyFunc::Count] = {
    {"0", 0},   {"1", 1},   {"2", 2},   {"3", 3},   {"4", 4},
    {"5", 5},   {"6", 6},   {"7", 7},   {"8", 8},   {"9", 9},
    {"A", 10},  {"B", 11},  {"C", 12},  {"D", 13},  {"E", 14},
    {"F", 15},
    {"Point", CalcCore::InputPoint},
    {"Clear", CalcCore::InputClear},
    {"BS", CalcCore::InputBackSpace},
    {"Equal", CalcCore::InputEqual},
    {"Plus", CalcCore::InputPlus},
    {"Minus", CalcCore::InputMinus},
    {"Times", CalcCore::InputTimes},
    {"Div", CalcCore::InputDivide},
    {"Negate", CalcCore::InputNegate},
    {"Hex", CalcCore::InputHexadecimal},
    {"Dec", CalcCore::InputDecimal},
    {"Oct", CalcCore::InputOctal},
    {"Bin", CalcCore::InputBinary},
    {"Minimize", -1},
    {"Close", -1},
};

const int kFunctionTextBase = 10100;

constexpr KeyFunc::EditorRow Row(int function)
{
    return {function, kFunctionTextBase + function};
}

}  // namespace

namespace KeyFunc {

const EditorRow kEditorOrder[] = {
    Row(Clear), Row(BackSpace),
    Row(0),  Row(1),  Row(2),  Row(3),  Row(4),  Row(5),  Row(6),  Row(7),
    Row(8),  Row(9),  Row(10), Row(11), Row(12), Row(13), Row(14), Row(15),
    Row(Plus), Row(Minus), Row(Times), Row(Div), Row(Equal), Row(Point), Row(Negate),
    Row(Hex), Row(Dec), Row(Oct), Row(Bin), Row(Minimize), Row(Close),
    {None, 0},
};

int EngineInput(int function)
{
    if (function < 0 || function >= Count)
        return -1;
    return kFunctions[function].engineInput;
}

bool IsEnabledInRadix(int function, int radix)
{
    if (function < Digit0 || function > DigitF)
        return true;
    switch (radix) {
    case CalcCore::Hexadecimal: return true;
    case CalcCore::Octal: return function <= 7;
    case CalcCore::Binary: return function <= 1;
    default: return function <= 9;
    }
}

}  // namespace KeyFunc

int MainWindowKeyFunc::NameToFunc(const char* name)
{
    if (!name)
        return KeyFunc::None;
    for (int id = 0; id < KeyFunc::Count; ++id) {
        if (std::strcmp(name, kFunctions[id].keymapName) == 0)
            return id;
    }
    return KeyFunc::None;
}

void MainWindowKeyFunc::FuncToName(int func, std::string& name)
{
    if (func < 0 || func >= KeyFunc::Count)
        name.clear();
    else
        name = kFunctions[func].keymapName;
}
