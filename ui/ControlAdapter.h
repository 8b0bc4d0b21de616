#pragma once
// What the default controls need of a real control: the platform's own calls,
// one for one, so that a platform class only holds the control and forwards.
// Reading whole texts and the rules around the calls live in the default
// controls (DefaultUIControls.h), where they are tested without a window.
#include <string>

#include "keymap/KeyEventParameter.h"
#include "ui/UICListBox.h"

class ControlAdapter {
public:
    virtual ~ControlAdapter() {}
    virtual bool IsEnabled() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetFocus() = 0;

    // Counts the logic's open programmatic changes; the dialog ignores the
    // control's change notifications while one is open. An end without a begin
    // is ignored, so it cannot make later user edits go unheard.
    void CountProgrammaticChange(bool begin)
    {
        if (begin)
            ++programmaticChanges;
        else if (programmaticChanges > 0)
            --programmaticChanges;
    }
    bool IsInProgrammaticChange() const { return programmaticChanges > 0; }

private:
    int programmaticChanges = 0;
};

// An edit control or a button.
class TextControlAdapter : public ControlAdapter {
public:
    virtual void SetText(const char* text) = 0;
    // In bytes, without the terminating NUL.
    virtual int GetTextLength() = 0;
    // Copies at most size - 1 bytes and a NUL; the number of bytes copied.
    virtual int GetText(char* buffer, int size) = 0;
    virtual bool IsReadOnly() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};

class ListBoxAdapter : public ControlAdapter {
public:
    virtual int GetCount() = 0;
    // The new row's index, or -1 when the list refused the text.
    virtual int AddString(const char* text) = 0;
    virtual void DeleteString(int index) = 0;
    virtual void ResetContent() = 0;
    // -1 for a row that does not exist.
    virtual int GetTextLength(int index) = 0;
    // Copies the row's text and a NUL into a buffer of GetTextLength(index) + 1
    // bytes; the length copied, or -1 for a row that does not exist.
    virtual int GetText(int index, char* buffer) = 0;
    virtual UICListBox::ItemData GetItemData(int index) = 0;
    virtual void SetItemData(int index, UICListBox::ItemData data) = 0;
    virtual int GetCurSel() = 0;
    virtual void SetCurSel(int index) = 0;
};

// Serves the key-capture field, which keeps the key and shows its name.
class KeyInputAdapter : public ControlAdapter {
public:
    virtual void SetKey(const KeyEventParameter& key) = 0;
    virtual KeyEventParameter GetKey() = 0;
};
