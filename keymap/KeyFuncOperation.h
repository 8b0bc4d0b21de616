#pragma once
// Translates between the function names stored in keymap files and function IDs,
// so that keymaps of any category are read and written without knowing their
// functions.
#include <string>

class KeyFuncOperation {
public:
    virtual ~KeyFuncOperation() {}
    // The function ID of a keymap name, or -1 when the name is not in the catalogue.
    virtual int NameToFunc(const char* name) = 0;
    // The keymap name of a function ID; an ID outside the catalogue gives "".
    virtual void FuncToName(int func, std::string& name) = 0;
};
