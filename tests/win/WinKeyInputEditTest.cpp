/*
 * Drives a key capture field inside a real dialog and checks which key messages become keys, what
 * text the field then shows and when the logic is told. The fixture sets the thread's keyboard
 * state, posts a key message to the field and pumps it through the host's filter list, which the
 * field joins on attaching, so the field gets keys before the dialog's navigation does. Captured
 * keys are read back through the bound key input, and the dialog counts the change notifications
 * that arrive outside a programmatic change. The last test uses a pseudo-modal dialog, whose own
 * loop runs the queue instead of the test's pump.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <imm.h>

#include <functional>
#include <string>

#include "TestDialogs.h"
#include "WinDialogTestSupport.h"
#include "WinTestSupport.h"
#include "keymap/KeyNameDB.h"
#include "win/WinControlAdapters.h"
#include "win/WinKeyInputEdit.h"
#include "win/WinPseudoModalDialog.h"

namespace {

using namespace WinTest;

// The controls test dialog as the keymap editor uses its key field: captured keys
// reach the logic through the key input, and each change notification that is not
// the logic's own is counted. Base is a plain dialog, which stays hidden, or a
// pseudo-modal one.
template <class Base>
class KeyDialogOf : public Base {
public:
    // The field works with the host's filter list, the same one the pump runs, so the host must
    // outlive the dialog.
    explicit KeyDialogOf(TestDialogHost& host) : Base(IDD_CONTROLS_DIALOG, host), field(host.filters) {}

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The cases only add to the base: each one breaks, so Base::WindowProc still handles the
        // message.
        switch (message) {
        case WM_INITDIALOG:
            // Names, window and logic are connected before afterInit runs, because that callback
            // may already queue keys for the field.
            field.SetKeyNameDB(&keyNames);
            field.Attach(GetDlgItem(window, IDC_TEST_KEY));
            keyInput.GetWinAdapter().Bind(field);
            if (afterInit)
                afterInit(window);
            break;
        case WM_COMMAND:
            // An EN_CHANGE raised between SetProgrammaticChange(true) and
            // SetProgrammaticChange(false) is the logic's own doing and is not counted.
            if (LOWORD(wParam) == IDC_TEST_KEY && HIWORD(wParam) == EN_CHANGE &&
                !keyInput.GetWinAdapter().IsInProgrammaticChange())
                ++changes;
            break;
        case WM_DESTROY:
            // A parent gets WM_DESTROY before its children do, so the edit still exists while the
            // field lets go of it.
            field.Detach();
            break;
        }
        return Base::WindowProc(window, message, wParam, lParam);
    }

    // The call needs this-> because GetHWnd comes from a base that depends on the template
    // parameter.
    HWND Field() const { return GetDlgItem(this->GetHWnd(), IDC_TEST_KEY); }
    std::string FieldText() const
    {
        char text[256] = {};
        GetWindowTextA(Field(), text, sizeof text);
        return text;
    }

    KeyNameDB keyNames;
    WinKeyInputEdit field;
    WinUICKeyInput keyInput;
    int changes = 0;
    // Optional. It is the one chance to queue input for a dialog whose creation and loop both
    // happen inside DoModal.
    std::function<void(HWND)> afterInit;
};
typedef KeyDialogOf<WinDialog> KeyDialog;

// Holds exactly these modifiers down in the thread's keyboard state.
void HoldModifiers(int32_t modifiers)
{
    // Starts from the current state so that keys outside the table stay as they are.
    BYTE state[256];
    GetKeyboardState(state);
    const struct {
        int32_t bit;
        int keys[3];
    } table[] = {{KeyEventParameter::ModifierShift, {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}},
                 {KeyEventParameter::ModifierCtrl, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}},
                 {KeyEventParameter::ModifierAlt, {VK_MENU, VK_LMENU, VK_RMENU}}};
    // Only the general code in keys[0] goes down; the left and right codes are released. Ctrl with
    // Shift sets VK_CONTROL and VK_SHIFT to 0x80, the bit for a held key, and all three Alt
    // entries to 0.
    for (const auto& row : table)
        for (int key : row.keys)
            state[key] = (modifiers & row.bit) && key == row.keys[0] ? 0x80 : 0;
    SetKeyboardState(state);
}

class WinKeyInputEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(nullptr));
        // Attaching during WM_INITDIALOG must already have installed the filter, or the pump would
        // hand Tab, Enter and Escape to the dialog.
        ASSERT_TRUE(host.filters.IsInstalled(&dialog.field));
    }
    // The keyboard state belongs to the thread and not to the dialog, so a modifier left down
    // would reach the next test.
    void TearDown() override { HoldModifiers(0); }

    // Posts a key message to the field and runs it through the program's loop.
    void Press(UINT message, WPARAM virtualKey, int32_t modifiers)
    {
        // A posted key message does not change the keyboard state, so the modifiers have to be in
        // place before the pump runs.
        HoldModifiers(modifiers);
        PostMessageA(dialog.Field(), message, virtualKey, 0);
        PumpThrough(host.filters, dialog.GetHWnd());
    }

    std::string DisplayName(int32_t code, int32_t modifiers)
    {
        // Asks the database that the field itself uses, so the tests depend on no particular key
        // names.
        std::string name;
        dialog.keyNames.GetKeyDisplayName(KeyEventParameter(code, modifiers), name);
        return name;
    }

    TestDialogHost host;
    // Declared after the host it refers to, so it is destroyed first.
    KeyDialog dialog{host};
};

TEST_F(WinKeyInputEditTest, APressedKeyWithItsModifiersIsTheKeyTheLogicSees)
{
    const int32_t shift = KeyEventParameter::ModifierShift, ctrl = KeyEventParameter::ModifierCtrl,
                  alt = KeyEventParameter::ModifierAlt;
    const struct {
        const char* sentence;
        UINT message;
        WPARAM key;
        int32_t modifiers;
    } cases[] = {
        {"Ctrl+Shift+F5 is taken with both modifiers", WM_KEYDOWN, VK_F5, ctrl | shift},
        {"Alt+A arrives as a system key and is taken with Alt", WM_SYSKEYDOWN, 'A', alt},
        {"Tab is taken instead of moving the focus", WM_KEYDOWN, VK_TAB, 0},
        {"Enter is taken instead of pressing the default button", WM_KEYDOWN, VK_RETURN, 0},
        {"Shift+Escape is taken instead of closing the dialog", WM_KEYDOWN, VK_ESCAPE, shift},
    };
    // Press posts straight to the field wherever the focus is; a Tab that got through to the
    // dialog's navigation would move it.
    HWND focus = GetFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Neighbouring cases use different keys, so each one is a real change and must count once.
        dialog.changes = 0;
        Press(c.message, c.key, c.modifiers);
        KeyEventParameter key = dialog.keyInput.GetKey();
        EXPECT_EQ(int32_t(c.key), key.GetCode());
        EXPECT_EQ(c.modifiers, key.GetModifiers());
        EXPECT_EQ(DisplayName(int32_t(c.key), c.modifiers), dialog.FieldText());
        EXPECT_EQ(1, dialog.changes) << "the logic hears one change";
        EXPECT_TRUE(IsWindow(dialog.GetHWnd()));
        EXPECT_EQ(focus, GetFocus());
    }
}

TEST_F(WinKeyInputEditTest, ModifiersAloneAndMouseButtonsAreNoKeys)
{
    // A known key is captured first, so a modifier taken by mistake would visibly replace it.
    Press(WM_KEYDOWN, VK_F2, 0);
    dialog.changes = 0;
    // Mouse buttons have virtual key codes as well, so VK_LBUTTON can be put into a key message
    // like the others.
    const struct {
        WPARAM key;
        int32_t modifiers;
    } cases[] = {{VK_SHIFT, KeyEventParameter::ModifierShift},
                 {VK_CONTROL, KeyEventParameter::ModifierCtrl},
                 {VK_MENU, KeyEventParameter::ModifierAlt},
                 {VK_LBUTTON, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        // Windows reports Alt pressed alone as a system key.
        Press(c.key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, c.key, c.modifiers);
        EXPECT_EQ(VK_F2, dialog.keyInput.GetKey().GetCode());
        EXPECT_EQ(DisplayName(VK_F2, 0), dialog.FieldText());
    }
    EXPECT_EQ(0, dialog.changes);
}

TEST_F(WinKeyInputEditTest, TypingNeverChangesTheText)
{
    Press(WM_KEYDOWN, 'Q', 0);
    const std::string shown = dialog.FieldText();
    PostMessageA(dialog.Field(), WM_CHAR, 'x', 0);
    PumpThrough(host.filters, dialog.GetHWnd());
    // Sent messages go straight to the window procedure and pass no filter, so this checks the
    // field's own handling, while the posted character above went through the loop.
    for (UINT message : {UINT(WM_CHAR), UINT(WM_SYSCHAR), UINT(WM_KEYDOWN)})
        EXPECT_EQ(0, SendMessageA(dialog.Field(), message, 'y', 0));
    // The position (-1, -1) means a menu asked for by keyboard. A menu that opened here would hold
    // up the call until it was closed.
    SendMessageA(dialog.Field(), WM_CONTEXTMENU, WPARAM(dialog.Field()), MAKELPARAM(-1, -1));
    EXPECT_EQ(shown, dialog.FieldText());
    EXPECT_EQ(DLGC_WANTALLKEYS, SendMessageA(dialog.Field(), WM_GETDLGCODE, 0, 0));
}

TEST_F(WinKeyInputEditTest, KeysSetByTheLogicShowTheirNamesWithoutBeingHeardAsTheUsers)
{
    dialog.keyInput.SetProgrammaticChange(true);
    dialog.keyInput.SetKey(KeyEventParameter(VK_HOME, KeyEventParameter::ModifierCtrl));
    dialog.keyInput.SetProgrammaticChange(false);
    EXPECT_EQ(DisplayName(VK_HOME, KeyEventParameter::ModifierCtrl), dialog.FieldText());
    EXPECT_EQ(0, dialog.changes);

    // This call is outside the programmatic bracket, so a notification would be counted; none
    // comes because the key is the same.
    dialog.keyInput.SetKey(KeyEventParameter(VK_HOME, KeyEventParameter::ModifierCtrl));
    EXPECT_EQ(0, dialog.changes) << "the key it holds already changes nothing";
    dialog.keyInput.SetKey(KeyEventParameter());
    EXPECT_EQ("", dialog.FieldText()) << "no key shows no name";
    EXPECT_EQ(1, dialog.changes);
}

TEST_F(WinKeyInputEditTest, DetachingGivesTheEditBackWhole)
{
    HWND edit = dialog.Field();
    // ImmGetContext gives null for a window that has no input context associated with it.
    EXPECT_EQ(nullptr, ImmGetContext(edit)) << "no input method composes in the field";
    dialog.field.Detach();
    EXPECT_FALSE(host.filters.IsInstalled(&dialog.field));
    EXPECT_EQ(nullptr, dialog.field.GetHWnd());
    HIMC context = ImmGetContext(edit);
    EXPECT_NE(nullptr, context) << "the input context is back";
    ImmReleaseContext(edit, context);
    SendMessageA(edit, WM_CHAR, 'z', 0);
    char text[8] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ("z", text) << "the edit types again";

    // The first call succeeds with the same handle, so the second is refused only because the
    // field is already attached.
    ASSERT_TRUE(dialog.field.Attach(edit));
    EXPECT_FALSE(dialog.field.Attach(edit)) << "attached once only";
    // The edit goes with its dialog while still attached: the filter goes with it.
    DestroyWindow(dialog.GetHWnd());
    EXPECT_FALSE(host.filters.IsInstalled(&dialog.field));
}

// Regression: Escape in the key field of a running pseudo-modal dialog must reach
// the field, not the dialog manager that turns it into Cancel.
TEST(WinKeyInputEditLoopTest, EscapeInTheFieldOfARunningDialogIsCapturedNotCancel)
{
    TestDialogHost host;
    KeyDialogOf<WinPseudoModalDialog> dialog(host);
    // The messages are queued during WM_INITDIALOG and wait for the loop in DoModal. They run in
    // order: Escape, Tab, then the command that ends the dialog.
    dialog.afterInit = [&](HWND window) {
        SetFocus(GetDlgItem(window, IDC_TEST_KEY));
        PostMessageA(GetDlgItem(window, IDC_TEST_KEY), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(GetDlgItem(window, IDC_TEST_KEY), WM_KEYDOWN, VK_TAB, 0);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    };
    HoldModifiers(0);
    // Had Escape become Cancel, the dialog would have ended before IDOK was reached.
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    EXPECT_EQ(VK_TAB, dialog.field.GetKey().GetCode());
    // One change for Escape and one for Tab, which replaced it.
    EXPECT_EQ(2, dialog.changes);
    EXPECT_FALSE(host.filters.IsInstalled(&dialog.field)) << "detached when the dialog went";
}

}  // namespace
