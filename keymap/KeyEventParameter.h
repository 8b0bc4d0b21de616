#pragma once
// A key as pressed: its virtual-key code and which of shift, ctrl and alt were
// down. It is a plain value passed between the key input, the key-mapping table,
// the key names and the main window; it does not know what the key is bound to.
#include <cstdint>

class KeyEventParameter {
public:
    enum Modifier {
        ModifierShift = 1,
        ModifierCtrl = 2,
        ModifierAlt = 4,
        // Bits above these three may be carried but never tell keys apart.
        ModifierMask = 7,
    };

    KeyEventParameter() = default;
    KeyEventParameter(int32_t code, int32_t modifiers) : code(code), modifiers(modifiers) {}
    KeyEventParameter(const KeyEventParameter&) = default;
    KeyEventParameter& operator=(const KeyEventParameter&) = default;
    virtual ~KeyEventParameter() = default;

    // 0 means no key.
    int32_t GetCode() const { return code; }
    void SetCode(int32_t value) { code = value; }
    int32_t GetModifiers() const { return modifiers; }
    void SetModifiers(int32_t value) { modifiers = value; }

    // Same code and the same shift, ctrl and alt state.
    bool IsSameKey(const KeyEventParameter& other) const
    {
        return code == other.code &&
               (modifiers & ModifierMask) == (other.modifiers & ModifierMask);
    }

private:
    int32_t code = 0;
    int32_t modifiers = 0;
};
