#include "win/WinKeyInputEdit.h"

#include <new>
#include <string>

#include "core/Exception.h"
#include "keymap/KeyNameDB.h"
#include "win/WinMessageFilterList.h"

namespace {

// The mouse buttons and the modifiers alone are no keys to capture: they pass, and
// the modifiers are read with the next key.
bool IsCapturable(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_LBUTTON:
    case VK_RBUTTON:
    case VK_MBUTTON:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        return false;
    default:
        return true;
    }
}

}  // namespace

WinKeyInputEdit::WinKeyInputEdit(WinMessageFilterList& filters) : filters(filters) {}

WinKeyInputEdit::~WinKeyInputEdit()
{
    Detach();
}

void WinKeyInputEdit::SetKeyNameDB(KeyNameDB* newKeyNames)
{
    keyNames = newKeyNames;
}

bool WinKeyInputEdit::Attach(HWND edit)
{
    if (GetHWnd() || !CTovWnd::Attach(edit))
        return false;
    previousContext = ImmAssociateContext(edit, nullptr);
    try {
        filters.Install(this);
    } catch (...) {
        Detach();
        throw;
    }
    return true;
}

void WinKeyInputEdit::Detach()
{
    filters.Uninstall(this);
    if (HWND edit = GetHWnd()) {
        ImmAssociateContext(edit, previousContext);
        CTovWnd::Detach();
    }
    previousContext = nullptr;
}

void WinKeyInputEdit::SetKey(const KeyEventParameter& newKey)
{
    if (newKey.GetCode() == key.GetCode() && newKey.GetModifiers() == key.GetModifiers())
        return;
    KeyEventParameter taken(newKey.GetCode(), newKey.GetModifiers());
    // Named first, so that a failure leaves the key and its text as they were.
    std::string name;
    try {
        if (keyNames && taken.GetCode() != 0)
            keyNames->GetKeyDisplayName(taken, name);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    key = taken;
    if (HWND edit = GetHWnd()) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

int32_t WinKeyInputEdit::CurrentModifiers()
{
    int32_t modifiers = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        modifiers |= KeyEventParameter::ModifierShift;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        modifiers |= KeyEventParameter::ModifierCtrl;
    if (GetKeyState(VK_MENU) & 0x8000)
        modifiers |= KeyEventParameter::ModifierAlt;
    return modifiers;
}

bool WinKeyInputEdit::FilterMessage(const MSG& message)
{
    // A field whose edit is gone must not take the thread's own messages (no window).
    if (!GetHWnd() || message.hwnd != GetHWnd())
        return true;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!IsCapturable(message.wParam))
            return true;
        SetKey(KeyEventParameter(int32_t(message.wParam), CurrentModifiers()));
        return false;
    case WM_CHAR:
    case WM_CONTEXTMENU:
        return false;
    default:
        return true;
    }
}

LRESULT WinKeyInputEdit::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Typing never changes the text; only SetKey does.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_CONTEXTMENU:
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_NCDESTROY:
        // Destroyed while attached: the edit is gone, the filter must go too.
        filters.Uninstall(this);
        break;
    }
    return CTovWnd::WindowProc(window, message, wParam, lParam);
}
