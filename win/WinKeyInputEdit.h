#pragma once
// The key-capture field: an edit control that shows one key with its modifiers
// and takes any key pressed in it, Tab, Enter and Escape included, instead of
// letting it type, move the focus or close the dialog. Its message filter sees the
// keys in the message loops before the dialog manager does; no input method
// composes text in it. It names keys through the key-name database and knows
// nothing of what they are bound to.
#include <windows.h>

#include <imm.h>

#include "keymap/KeyEventParameter.h"
#include "win/CTovWnd.h"
#include "win/WinMessageFilter.h"

class KeyNameDB;
class WinMessageFilterList;

class WinKeyInputEdit : public CTovWnd, public WinMessageFilter {
public:
    // The filter list is borrowed: the one the program's message loops run.
    explicit WinKeyInputEdit(WinMessageFilterList& filters);
    // Detaches first, so the edit control survives its field.
    ~WinKeyInputEdit() override;

    // Borrowed; set before keys are captured. Without one the field shows no names.
    void SetKeyNameDB(KeyNameDB* keyNames);
    // Subclasses the edit control, keeps input methods out of it and installs the
    // filter. False, changing nothing, when already attached or the edit cannot be
    // subclassed.
    bool Attach(HWND edit);
    // Undoes all of Attach; nothing when not attached.
    void Detach();

    // Shows the key's name in place of the whole text (not undoable), which makes
    // the edit notify EN_CHANGE. The key the field holds already changes nothing.
    void SetKey(const KeyEventParameter& key);
    KeyEventParameter GetKey() const { return key; }

    bool FilterMessage(const MSG& message) override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The modifier bits of the keyboard state as of the message last retrieved.
    static int32_t CurrentModifiers();

private:
    WinMessageFilterList& filters;
    KeyNameDB* keyNames = nullptr;
    KeyEventParameter key;
    HIMC previousContext = nullptr;
};
