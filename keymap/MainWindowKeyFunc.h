#pragma once
// The functions of the main window ("MainWindow" keymap category): one numbering,
// 0 to 30, shared by key functions, cover buttons and the button handler.
#include "keymap/KeyFuncOperation.h"

namespace KeyFunc {

enum FunctionID {
    None = -1,
    Digit0 = 0,
    DigitF = 15,
    Point = 16,
    Clear = 17,
    BackSpace = 18,
    Equal = 19,
    Plus = 20,
    Minus = 21,
    Times = 22,
    Div = 23,
    Negate = 24,
    Hex = 25,
    Dec = 26,
    Oct = 27,
    Bin = 28,
    Minimize = 29,
    Close = 30,
    Count = 31,
};

// The keymap editor lists the functions in this order; its text is the string
// resource stringID. The last row has function -1.
struct EditorRow {
    int function;
    int stringID;
};
extern const EditorRow kEditorOrder[];

// The CalcCore input code for a function, or -1 for minimize, close and IDs
// outside the catalogue. The radix functions map to the engine's own radix codes.
int EngineInput(int function);

// Digits that the radix (a CalcCore::Radix value) cannot take are disabled
// buttons; their keys do nothing. Every other function is always enabled.
bool IsEnabledInRadix(int function, int radix);

}  // namespace KeyFunc

class MainWindowKeyFunc : public KeyFuncOperation {
public:
    int NameToFunc(const char* name) override;
    void FuncToName(int func, std::string& name) override;
};
