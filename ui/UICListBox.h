#pragma once
// A list of text rows, each carrying a number of the logic's own, with at most
// one row selected. Row indices start at 0; -1 means no row.
#include <cstdint>
#include <string>

class UICListBox {
public:
    // Pointer-sized, so that a row may also carry an address.
    typedef std::intptr_t ItemData;

    virtual ~UICListBox() {}
    virtual bool IsEnabled() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetFocus() = 0;
    virtual int GetCount() = 0;
    // The new row's index, or -1 when the list refused it.
    virtual int AddItem(const char* text, ItemData data) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void Clear() = 0;
    // Empty for a row that does not exist.
    virtual void GetItemText(int index, std::string& text) = 0;
    virtual ItemData GetItemData(int index) = 0;
    virtual void SetItemData(int index, ItemData data) = 0;
    virtual int GetCurSel() = 0;
    virtual void SetCurSel(int index) = 0;
    // As UICTextEdit::SetProgrammaticChange, for selection changes.
    virtual void SetProgrammaticChange(bool programmatic) = 0;
};
