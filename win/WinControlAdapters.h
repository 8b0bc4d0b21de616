#pragma once
// The Win32 side of the dialog controls the logic drives: each adapter holds one
// control's window handle and forwards to the system's calls, nothing more (the
// default controls of DefaultUIControls.h read texts whole and keep the
// programmatic-change count). The dialog binds them in WM_INITDIALOG; they never
// own the controls. An adapter not bound yet answers like an empty, disabled
// control.
#include <windows.h>

#include "ui/ControlAdapter.h"
#include "ui/DefaultUIControls.h"

class WinKeyInputEdit;

// The operations every control shares, over the adapter interface Base.
template <class Base>
class WinControlAdapter : public Base {
public:
    void Bind(HWND newControl) { control = newControl; }
    // The control with that ID on the dialog.
    void Bind(HWND dialog, int controlID) { control = GetDlgItem(dialog, controlID); }
    HWND GetControl() const { return control; }

    bool IsEnabled() override { return control && IsWindowEnabled(control); }
    void Enable(bool enable) override
    {
        if (control)
            EnableWindow(control, enable);
    }
    void SetFocus() override
    {
        if (control)
            ::SetFocus(control);
    }

protected:
    HWND control = nullptr;
};

// An edit control or a button: its window text, and for an edit its read-only state.
class WinTextControlAdapter : public WinControlAdapter<TextControlAdapter> {
public:
    void SetText(const char* text) override;
    int GetTextLength() override;
    int GetText(char* buffer, int size) override;
    bool IsReadOnly() override;
    void SetReadOnly(bool readOnly) override;
};

// A list box, or through another message set the list of a combo box.
class WinListBoxAdapter : public WinControlAdapter<ListBoxAdapter> {
public:
    // The messages of one kind of list; the two kinds share their answers.
    struct Messages {
        UINT getCount, addString, deleteString, resetContent, getTextLength, getText, getItemData, setItemData,
            getCurSel, setCurSel;
    };
    static const Messages ListBox;
    static const Messages ComboBox;

    explicit WinListBoxAdapter(const Messages& messages = ListBox) : messages(messages) {}

    int GetCount() override;
    int AddString(const char* text) override;
    void DeleteString(int index) override;
    void ResetContent() override;
    int GetTextLength(int index) override;
    int GetText(int index, char* buffer) override;
    UICListBox::ItemData GetItemData(int index) override;
    void SetItemData(int index, UICListBox::ItemData data) override;
    int GetCurSel() override;
    void SetCurSel(int index) override;

private:
    // What the message answers; -1, the answer of a failed list call, while unbound.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);

    const Messages& messages;
};

class WinComboBoxAdapter : public WinListBoxAdapter {
public:
    WinComboBoxAdapter() : WinListBoxAdapter(ComboBox) {}
};

// Serves the key-capture field, whose window it takes when bound.
class WinKeyInputAdapter : public WinControlAdapter<KeyInputAdapter> {
public:
    // The field is borrowed and must be attached to its edit control already.
    void Bind(WinKeyInputEdit& edit);

    void SetKey(const KeyEventParameter& key) override;
    KeyEventParameter GetKey() override;

private:
    WinKeyInputEdit* keyEdit = nullptr;
};

// A default control over a new Win32 adapter, which the dialog reaches to bind it
// and to ask whether a change notification is the logic's own.
template <class Default, class Adapter>
class WinUIControl : public Default {
public:
    // The adapter made here is the one the default control holds.
    WinUIControl() : Default(std::make_unique<Adapter>()), winAdapter(static_cast<Adapter&>(this->GetAdapter())) {}
    Adapter& GetWinAdapter() const { return winAdapter; }

private:
    Adapter& winAdapter;
};

typedef WinUIControl<DefaultUICTextEdit, WinTextControlAdapter> WinUICTextEdit;
typedef WinUIControl<DefaultUICButton, WinTextControlAdapter> WinUICButton;
typedef WinUIControl<DefaultUICListBox, WinListBoxAdapter> WinUICListBox;
typedef WinUIControl<DefaultUICListBox, WinComboBoxAdapter> WinUICComboBox;
typedef WinUIControl<DefaultUICKeyInput, WinKeyInputAdapter> WinUICKeyInput;
