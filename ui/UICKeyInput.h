#pragma once
// The key-capture field: it holds one key with its modifiers, set by the logic or
// captured from the keyboard, and shows its name. It does not know what the key
// is bound to.
#include "keymap/KeyEventParameter.h"

class UICKeyInput {
public:
    virtual ~UICKeyInput() {}
    virtual bool IsEnabled() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetFocus() = 0;
    virtual void SetKey(const KeyEventParameter& key) = 0;
    // The key last set or captured; code 0 when there is none.
    virtual KeyEventParameter GetKey() = 0;
    // As UICTextEdit::SetProgrammaticChange.
    virtual void SetProgrammaticChange(bool programmatic) = 0;
};
