#pragma once
// The control interfaces of the dialog logic over platform adapters: each owns
// its adapter, forwards to it, reads texts whole and keeps the count of the
// logic's programmatic changes in the adapter, where the dialog's notification
// handler looks for it. The dialog binds the adapters to its controls; these
// classes never see a window.
#include <memory>
#include <string>
#include <utility>

#include "ui/ControlAdapter.h"
#include "ui/UICButton.h"
#include "ui/UICKeyInput.h"
#include "ui/UICListBox.h"
#include "ui/UICTextEdit.h"

// The operations every control shares.
template <class Interface, class Adapter>
class DefaultUIControl : public Interface {
public:
    // The adapter must not be null.
    explicit DefaultUIControl(std::unique_ptr<Adapter> adapter) : adapter(std::move(adapter)) {}

    Adapter& GetAdapter() const { return *adapter; }

    bool IsEnabled() override { return adapter->IsEnabled(); }
    void Enable(bool enable) override { adapter->Enable(enable); }
    void SetFocus() override { adapter->SetFocus(); }

protected:
    std::unique_ptr<Adapter> adapter;
};

class DefaultUICTextEdit : public DefaultUIControl<UICTextEdit, TextControlAdapter> {
public:
    using DefaultUIControl::DefaultUIControl;

    bool IsEditable() override;
    void SetEditable(bool editable) override;
    void SetText(const char* text) override;
    void GetText(std::string& text) override;
    void SetProgrammaticChange(bool programmatic) override;
};

class DefaultUICButton : public DefaultUIControl<UICButton, TextControlAdapter> {
public:
    using DefaultUIControl::DefaultUIControl;

    void SetText(const char* text) override;
    void GetText(std::string& text) override;
};

class DefaultUICListBox : public DefaultUIControl<UICListBox, ListBoxAdapter> {
public:
    using DefaultUIControl::DefaultUIControl;

    int GetCount() override;
    int AddItem(const char* text, ItemData data) override;
    void DeleteItem(int index) override;
    void Clear() override;
    void GetItemText(int index, std::string& text) override;
    ItemData GetItemData(int index) override;
    void SetItemData(int index, ItemData data) override;
    int GetCurSel() override;
    void SetCurSel(int index) override;
    void SetProgrammaticChange(bool programmatic) override;
};

class DefaultUICKeyInput : public DefaultUIControl<UICKeyInput, KeyInputAdapter> {
public:
    using DefaultUIControl::DefaultUIControl;

    void SetKey(const KeyEventParameter& key) override;
    KeyEventParameter GetKey() override;
    void SetProgrammaticChange(bool programmatic) override;
};
