#pragma once
// The functions of the main window ("MainWindow" keymap category). Their IDs
// are the button numbers, so a key and a cover button of the same number do
// the same thing; this file adds the names keymaps store, the editor's order
// and what each function asks of the engine.
#include "core/ButtonNumber.h"
#include "keymap/KeyFuncOperation.h"

namespace KeyFunc {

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
